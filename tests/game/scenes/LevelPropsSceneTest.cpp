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
#include "game/tutorial/Demo.h"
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

// Level 9's enemies stand on a navigation mesh and its searchlight follows the tank.
TEST_F(LevelPropsSceneTest, LevelNineEnemiesHaveAMeshAndTheSearchlightFollowsTheTank)
{
    Level_Manger& m = open(9);
    ASSERT_TRUE(engine->system<tf::NavWorld>().mesh());
    for (const tf::NavAgent* agent : tf::findObjectsOfType<tf::NavAgent>()) {
        if (agent->enabled()) {
            EXPECT_TRUE(agent->isOnNavMesh()) << agent->gameObject().name();
        }
    }
    const lookat2* light = tf::findObjectOfType<lookat2>().get();
    ASSERT_TRUE(light);
    const tf::Vec3 to = m.PlayerTank->transform().position() - light->transform().position();
    EXPECT_GT(glm::dot(light->transform().forward(), glm::normalize(to)), 0.999f);
}

// Level 6's truck stands while the lesson shows it and sets off when the lesson ends; the shell
// that destroys it stops it for good, burning.
TEST_F(LevelPropsSceneTest, LevelSixTruckDrivesAfterItsLessonAndStopsWhenDestroyed)
{
    open(6);
    TruckMoving* truck = tf::findObjectOfType<TruckMoving>().get();
    ASSERT_TRUE(truck);
    const tf::Vec3 parked = truck->transform().position();
    run(7.5f);
    EXPECT_FALSE(truck->enabled());
    EXPECT_EQ(truck->transform().position(), parked);
    run(2);
    EXPECT_TRUE(truck->enabled());
    EXPECT_GT(glm::distance(truck->transform().position(), parked), 3.0f);

    Demo& director = *Demo::instance;
    director.focusedTruck = truck->gameObject();
    director.checkTruckDestroy();
    EXPECT_FALSE(truck->canMove);
    EXPECT_TRUE(truck->particle->activeInHierarchy());
    frames(2, 0.02f);
    const tf::Vec3 stopped = truck->transform().position();
    run(2);
    EXPECT_EQ(truck->transform().position(), stopped);
}

} // namespace
} // namespace game::test
