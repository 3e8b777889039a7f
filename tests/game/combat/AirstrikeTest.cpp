#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/combat/airstrike.h"
#include "game/data/LevelProps.h"
#include "game/enemies/BattleFixture.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/AirstrikeObjects.h"
#include "game/tutorial/Demo.h"

namespace game::test {
namespace {

// The level's airstrike object as the scene builds it: a 100-unit first leg and a 60-unit
// second one, under a level controller and the completion rules.
class AirstrikeTest : public BattleFixture {
protected:
    AirstrikeTest()
    {
        tf::Engine::BuildScope build;
        level = &tf::createObject("Level_Manger").addComponent<Level_Manger>();
        addCompletion();
        AirstrikeData data;
        data.planeStart = {-100, 50, 0};
        data.movePoint = {0, 50, 0};
        data.explosion = {0, 0, 0};
        data.movePoint2 = {60, 50, 0};
        root = &buildAirstrike(tf::createObject("Level"), data);
        run = root->getComponent<airstrike>().get();
    }

    void addDirector()
    {
        tf::Engine::BuildScope build;
        tf::createObject("Demo").addComponent<Demo>();
    }

    tf::Vec3 plane() const { return run->plane->transform().position(); }

    Level_Manger* level = nullptr;
    tf::GameObject* root = nullptr;
    airstrike* run = nullptr;
};

// At 30 frames per second each step moves the aircraft 2 units; the explosion goes off where
// the first leg ends, and at the second leg's end the aircraft goes and the goal is reported.
TEST_F(AirstrikeTest, FliesTwoUnitsAStepAtThirtyFramesAndReportsTheGoalAtTheEnd)
{
    addDirector();
    const float dt = 1.0f / 30;
    frames(1, dt);
    root->setActive(true);
    EXPECT_FALSE(run->isDestination);
    tf::Vec3 last = plane();
    for (int i = 0; i < 10; ++i) {
        frames(1, dt);
        EXPECT_NEAR(glm::distance(plane(), last), 2.0f, 1e-3f);
        last = plane();
    }
    EXPECT_FALSE(run->explosion->activeSelf());
    frames(45, dt);
    EXPECT_TRUE(run->explosion->activeSelf());
    EXPECT_TRUE(run->isDestination);
    EXPECT_TRUE(run->plane->activeSelf());
    EXPECT_FALSE(level->airstrikeDone);

    frames(31, dt);
    EXPECT_FALSE(run->plane->activeSelf());
    EXPECT_TRUE(glm::distance(plane(), run->movePoint2->transform().position()) <= 0.1f);
    EXPECT_TRUE(level->airstrikeDone);
    EXPECT_EQ(calls, std::vector<std::string>{"checkComplete"});
}

// A later activation runs again from the first leg, with the aircraft left hidden where the
// first run ended; the goal is not reported a second time.
TEST_F(AirstrikeTest, ALaterRunEndsAgainWithoutASecondReport)
{
    addDirector();
    root->setActive(true);
    frames(150, 0.02f);
    ASSERT_EQ(calls.size(), 1u);
    root->setActive(false);
    frames(1, 0.02f);
    root->setActive(true);
    EXPECT_FALSE(run->isDestination);
    frames(150, 0.02f);
    EXPECT_TRUE(run->isDestination);
    EXPECT_FALSE(run->plane->activeSelf());
    EXPECT_EQ(calls.size(), 1u);
}

// Without a tutorial director the run still flies and ends; nothing is reported.
TEST_F(AirstrikeTest, WithoutADirectorTheRunEndsQuietly)
{
    root->setActive(true);
    frames(150, 0.02f);
    EXPECT_TRUE(run->explosion->activeSelf());
    EXPECT_FALSE(run->plane->activeSelf());
    EXPECT_FALSE(level->airstrikeDone);
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace game::test
