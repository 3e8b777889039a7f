/*
 * Checks what navigation agents do when the mesh under them fails to bake, is replaced, or goes
 * away with its scene. The tests bake a flat ground, send an agent across it, step game time and
 * compare its position, velocity or mesh state with what is expected. An agent gets its
 * destination at most once, so one that still arrives after a gap has kept it through that gap.
 * The scene tests bake either inside a scene's builder or before the load, because that order
 * decides whether the mesh stays.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/nav/NavTestWorld.h"

namespace tf {
namespace {

using navtest::flatDistance;

// The slab spans -15 to 15 with its top at y = 0, so walks between x = -10 and x = 10 stay 5 units
// clear of its edges.
NavBuildInput openGround()
{
    NavBuildInput in;
    navtest::addGround(in, 15);
    return in;
}

// Searching backwards from position 0 can match only at the start of a line, which makes this a
// prefix test. The fixture clears the log on construction, so the count covers the current test
// alone.
int navLogLines()
{
    const auto& lines = EngineLog::lines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("[nav]", 0) == 0; }));
}

class NavWorldTest : public navtest::NavFixture {};

TEST_F(NavWorldTest, FailedBakeSaysWhyOnceAndAgentsStandStill)
{
    NavAgent& agent = spawnAgent(Vec3(0, 0, 0));
    NavBuildInput bad = openGround();
    // A height of 0 makes the whole bake fail, though the ground beside it is sound, and the error
    // has to name this box.
    bad.addBox("Broken Crate", Vec3(2, 0.5f, 2), Vec3(1, 0, 1));
    EXPECT_FALSE(world().bake(bad));
    EXPECT_EQ(world().mesh(), nullptr);
    EXPECT_NE(world().lastBakeError().find("Broken Crate"), std::string::npos);
    EXPECT_EQ(navLogLines(), 1);

    EXPECT_TRUE(agent.setDestination(Vec3(10, 0, 0))) << "kept for when a mesh exists";
    runSeconds(2);
    EXPECT_EQ(agent.transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(agent.velocity(), Vec3(0));
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(navLogLines(), 1) << "stepping without a mesh logs nothing more";

    ASSERT_TRUE(world().bake(openGround()));
    EXPECT_TRUE(world().lastBakeError().empty());
    EXPECT_TRUE(runUntil(
        10, [&] { return flatDistance(agent.transform().position(), Vec3(10, 0, 0)) < 0.3f; }));
}

TEST_F(NavWorldTest, FailedRebakeStopsAgentsThatWereWalking)
{
    ASSERT_TRUE(world().bake(openGround()));
    NavAgent& agent = spawnAgent(Vec3(-10, 0, 0));
    agent.setDestination(Vec3(10, 0, 0));
    runSeconds(1);
    ASSERT_GT(glm::length(agent.velocity()), 1.0f);
    // An input without geometry fails too. The position is read before the next step, so any
    // movement after the failed bake would show.
    EXPECT_FALSE(world().bake(NavBuildInput{}));
    const Vec3 held = agent.transform().position();
    runSeconds(1);
    EXPECT_EQ(agent.transform().position(), held);
}

TEST_F(NavWorldTest, AgentOnInactiveObjectLeavesTheCrowdAndRejoinsWhenActive)
{
    ASSERT_TRUE(world().bake(openGround()));
    GameObject& tank = createObject("Tank");
    GameObject& hull = tank.addChild("Hull");
    hull.transform().setPosition(Vec3(-10, 0, 0));
    NavAgent& agent = hull.addComponent<NavAgent>();
    agent.setDestination(Vec3(10, 0, 0));
    runSeconds(1);
    ASSERT_EQ(world().crowd().agentsOnMesh(), 1);

    // Only the parent is switched off. The crowd has to drop the agent at once, as no step runs
    // before the count is read.
    tank.setActive(false);
    EXPECT_EQ(world().crowd().agentsOnMesh(), 0);
    const Vec3 held = hull.transform().position();
    runSeconds(1);
    EXPECT_EQ(hull.transform().position(), held);

    tank.setActive(true);
    EXPECT_EQ(world().crowd().agentsOnMesh(), 1);
    EXPECT_TRUE(runUntil(
        10, [&] { return flatDistance(hull.transform().position(), Vec3(10, 0, 0)) < 0.3f; }));
}

TEST_F(NavWorldTest, AgentsMoveOntoANewMeshKeepingTheirDestinations)
{
    ASSERT_TRUE(world().bake(openGround()));
    NavAgent& agent = spawnAgent(Vec3(-10, 0, 0));
    agent.setDestination(Vec3(10, 0, 0));
    runSeconds(1);
    NavBuildInput raised;
    navtest::addGround(raised, 15, 1.0f); // the level's ground is now one unit higher
    ASSERT_TRUE(world().bake(raised));
    // A single frame has to lift the agent from the old top at y = 0 to the new one at y = 1.
    step();
    EXPECT_NEAR(agent.transform().position().y, 1.0f, 0.05f);
    EXPECT_TRUE(runUntil(
        10, [&] { return flatDistance(agent.transform().position(), Vec3(10, 0, 0)) < 0.3f; }));
}

// Scene loads: a level that bakes its ground in its builder and a menu that bakes nothing.
class NavSceneLoad : public navtest::NavFixture {
protected:
    NavSceneLoad()
    {
        engine_.registerScene(1, "Level", [this](Scene&) { world().bake(openGround()); });
        engine_.registerScene(2, "Menu", [](Scene&) {});
    }
    void load(int buildIndex)
    {
        engine_.loadScene(buildIndex);
        step();
    }
};

TEST_F(NavSceneLoad, UnloadedLevelsMeshIsFreedAndItsKeptAgentStandsStill)
{
    load(1);
    ASSERT_NE(world().mesh(), nullptr);
    NavAgent& agent = spawnAgent(Vec3(-10, 0, 0), "Kept");
    // Without this the agent would go with the level, and the reference used after the next load
    // would dangle.
    dontDestroyOnLoad(agent.gameObject());
    agent.setDestination(Vec3(10, 0, 0));
    runSeconds(1);
    ASSERT_GT(glm::length(agent.velocity()), 1.0f);

    load(2);
    EXPECT_EQ(world().mesh(), nullptr);
    EXPECT_EQ(world().crowd().agentsOnMesh(), 0);
    const Vec3 held = agent.transform().position();
    runSeconds(1);
    EXPECT_EQ(agent.transform().position(), held) << "no walking on the old level's mesh";

    load(1);
    EXPECT_NE(world().mesh(), nullptr) << "a mesh baked while building the scene stays";
    EXPECT_TRUE(runUntil(
        10, [&] { return flatDistance(agent.transform().position(), Vec3(10, 0, 0)) < 0.3f; }));
}

TEST_F(NavSceneLoad, AgentBuiltIntoTheNextSceneIsNotPutOnTheOldMesh)
{
    world().bake(openGround());
    engine_.registerScene(3, "Lower", [](Scene& s) {
        GameObject& obj = s.createObject("Walker");
        // 20 units below the old ground, so being put on that mesh would show as a changed
        // position.
        obj.transform().setPosition(Vec3(0, -20, 0));
        obj.addComponent<NavAgent>();
    });
    load(3);
    const Ref<GameObject> walker = GameObject::find("Walker");
    ASSERT_TRUE(walker);
    EXPECT_EQ(walker->transform().position(), Vec3(0, -20, 0));
    EXPECT_FALSE(walker->getComponent<NavAgent>()->isOnNavMesh());
}

} // namespace
} // namespace tf
