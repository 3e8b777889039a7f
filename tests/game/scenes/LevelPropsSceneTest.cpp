#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/audio/soundManager.h"
#include "game/enemies/EnemyShooting.h"
#include "game/enemies/TruckMoving.h"
#include "game/enemies/lookat2.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "game/state/GameState.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/AnalyticsService.h"

namespace game::test {
namespace {

using LevelPropsSceneTest = GamePlaySceneFixture;

// Driving into the water of level 13 freezes the battle under the failure panel, for good,
// without the fail flow: no coins, no failure event, no failure sound.
TEST_F(LevelPropsSceneTest, WaterFreezesUnderTheFailurePanelAndPaysNothing)
{
    GameState::setCoins(700);
    Level_Manger& m = open(13);
    tf::GameObject* water = findAny("Water");
    ASSERT_TRUE(water);
    const tf::Vec3 pool = water->transform().position();
    tf::Transform& tank = m.PlayerTank->transform();
    tank.setPosition({pool.x, 0.1f, pool.z - 12});
    frames(5, 0.02f);
    EXPECT_EQ(tf::Time::timeScale(), 1.0f);
    tank.setPosition({pool.x, 0.1f, pool.z - 5});
    frames(3, 0.02f);

    auto expectFrozen = [&] {
        EXPECT_EQ(tf::Time::timeScale(), 0.0f);
        EXPECT_TRUE(tf::AudioListener::paused());
        EXPECT_FALSE(m.AllPanels[0]->activeSelf());
        EXPECT_TRUE(m.AllPanels[3]->activeSelf());
        EXPECT_FALSE(m.levelFailed);
        EXPECT_EQ(GameState::coins(), 700);
        EXPECT_EQ(tf::AnalyticsService::events(), std::vector<std::string>{"LevelStart13"});
        EXPECT_FALSE(soundManager::instance->fail->isPlaying());
    };
    expectFrozen();
    frames(200, 0.02f);
    expectFrozen();
    engine->setApplicationFocus(false);
    frames(2, 0.02f);
    engine->setApplicationFocus(true);
    frames(2, 0.02f);
    expectFrozen();
}

// Level 9's truck drives its route on the street, its searchlight follows the tank, and the
// enemies stand on a navigation mesh that leaves the buildings out.
TEST_F(LevelPropsSceneTest, LevelNineTruckDrivesAndTheEnemiesHaveAMesh)
{
    Level_Manger& m = open(9);
    const tf::NavMesh* mesh = engine->system<tf::NavWorld>().mesh();
    ASSERT_TRUE(mesh);
    for (const tf::NavAgent* agent : tf::findObjectsOfType<tf::NavAgent>()) {
        if (agent->enabled()) {
            EXPECT_TRUE(agent->isOnNavMesh()) << agent->gameObject().name();
        }
    }
    TruckMoving* truck = tf::findObjectOfType<TruckMoving>().get();
    ASSERT_TRUE(truck);
    const tf::Vec3 start = truck->transform().position();
    std::vector<int> waypoints{truck->currentPaht};
    for (int i = 0; i < 1500 && waypoints.size() < 3; ++i) {
        frames(1, 0.02f);
        if (truck->currentPaht != waypoints.back()) {
            waypoints.push_back(truck->currentPaht);
        }
    }
    // It starts on waypoint 0, so its first step already took waypoint 1.
    EXPECT_EQ(waypoints, (std::vector<int>{1, 2, 3}));
    EXPECT_GT(glm::distance(truck->transform().position(), start), 20.0f);

    const lookat2* light = tf::findObjectOfType<lookat2>().get();
    ASSERT_TRUE(light);
    const tf::Vec3 to = m.PlayerTank->transform().position() - light->transform().position();
    EXPECT_GT(glm::dot(light->transform().forward(), glm::normalize(to)), 0.999f);
}

} // namespace
} // namespace game::test
