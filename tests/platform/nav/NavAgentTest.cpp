/*
 * Walks agents over small navigation meshes baked for the purpose and checks where they end up,
 * how fast they move and which way they face. A fixture bakes the ground in its constructor; a
 * test then spawns an agent on it, gives it a destination and runs simulated time for a fixed span
 * or until a condition holds. The first fixture puts a wall between start and goal, which forces a
 * detour, and the second is a plain ramp for checks of height. Positions are compared with
 * tolerances, except where an agent must not move at all.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/nav/NavTestWorld.h"

namespace tf {
namespace {

using navtest::flatDistance;
using navtest::Footprint;

// A 30 x 30 ground with a 16-unit wall across the middle, between start and goal.
class WalledYard : public navtest::NavFixture {
protected:
    WalledYard()
    {
        NavBuildInput in;
        navtest::addGround(in, 15);
        navtest::addBuilding(in, "Wall", wall_, 3);
        // The fatal ASSERT macros cannot be used in a constructor, so a failed bake is recorded
        // here and the test body still runs.
        EXPECT_TRUE(world().bake(in)) << world().lastBakeError();
    }

    // Nearness is not enough: an agent passing the goal at speed would satisfy it too, so it must
    // also have all but stopped.
    bool arrived(const NavAgent& agent, float within = 0.3f) const
    {
        return flatDistance(agent.transform().position(), goal_) < within &&
               glm::length(agent.velocity()) < 0.05f;
    }

    const Footprint wall_{-8, 8, -0.5f, 0.5f};
    const Vec3 start_{0, 0, -6};
    const Vec3 goal_{0, 0, 6};
};

TEST_F(WalledYard, AgentWalksAroundTheWallToItsDestinationAndStopsThere)
{
    NavAgent& agent = spawnAgent(start_);
    ASSERT_TRUE(agent.setDestination(goal_));
    // Watched at every check along the way, since the end position alone cannot show which way the
    // agent went. The wall reaches to x = 8 on both sides, so a path round it must go wider than
    // that.
    float widest = 0;
    bool touchedWall = false;
    const bool done = runUntil(20, [&] {
        const Vec3 p = agent.transform().position();
        widest = std::max(widest, std::abs(p.x));
        touchedWall = touchedWall || wall_.contains(p, agent.radius() * 0.5f);
        return arrived(agent);
    });
    ASSERT_TRUE(done) << "ended at " << agent.transform().position().x << ", "
                      << agent.transform().position().z;
    EXPECT_FALSE(touchedWall);
    EXPECT_GT(widest, 8.0f) << "it must have gone round an end of the wall";
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.1f);
    // Arriving does not use up the path: the agent still has one, with almost nothing left of it.
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LT(agent.remainingDistance(), 0.1f);

    const Vec3 rest = agent.transform().position();
    runSeconds(1);
    EXPECT_LT(glm::distance(agent.transform().position(), rest), 0.02f) << "it stays put";
}

TEST_F(WalledYard, DisabledAgentStandsStillAndWalksOnWhenEnabled)
{
    NavAgent& agent = spawnAgent(start_);
    agent.setDestination(goal_);
    runSeconds(1);
    ASSERT_GT(glm::length(agent.velocity()), 1.0f);

    agent.setEnabled(false);
    const Vec3 held = agent.transform().position();
    runSeconds(2);
    // Compared exactly, because a disabled agent is off the mesh and must not be nudged at all.
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_EQ(agent.velocity(), Vec3(0));
    EXPECT_FALSE(agent.isOnNavMesh());

    // No new destination is given: the one set before must survive being disabled.
    agent.setEnabled(true);
    EXPECT_TRUE(runUntil(20, [&] { return arrived(agent); }));
}

TEST_F(WalledYard, StoppedAgentBrakesKeepsItsDestinationAndResumes)
{
    NavAgent& agent = spawnAgent(start_);
    agent.setDestination(goal_);
    runSeconds(1);
    agent.setStopped(true);
    runSeconds(1);
    // Unlike a disabled agent, a stopped one gets time to brake before its position is held to
    // account.
    EXPECT_LT(glm::length(agent.velocity()), 0.01f);
    const Vec3 held = agent.transform().position();
    runSeconds(1);
    EXPECT_LT(glm::distance(agent.transform().position(), held), 0.01f);
    EXPECT_LT(flatDistance(agent.destination(), goal_), 0.3f);

    agent.setStopped(false);
    EXPECT_TRUE(runUntil(20, [&] { return arrived(agent); }));
}

TEST_F(WalledYard, StoppingDistanceEndsTheWalkShortOfTheDestination)
{
    // x = -12 lies beyond the wall's end at -8, so the way is a straight 12 units, of which about
    // 9 are walked.
    NavAgent& agent = spawnAgent(Vec3(-12, 0, -6));
    agent.setStoppingDistance(3);
    agent.setDestination(Vec3(-12, 0, 6)); // round the west end, a clear line at the end
    runSeconds(15);
    EXPECT_LT(glm::length(agent.velocity()), 0.01f) << agent.remainingDistance();
    const float left = flatDistance(agent.transform().position(), Vec3(-12, 0, 6));
    // The lower bound matters as much as the upper: an agent that ignored the stopping distance
    // would end near 0.
    EXPECT_GT(left, 2.5f);
    EXPECT_LT(left, 3.1f);
}

// Sent back the way it came while still moving off at speed, with the new goal just past its
// stopping distance behind it: it turns and walks back within it, not brakes away from it.
TEST_F(WalledYard, AgentSentBackTheWayItCameStopsWithinItsStoppingDistance)
{
    NavAgent& agent = spawnAgent(Vec3(-12, 0, -12));
    agent.setStoppingDistance(3);
    agent.setDestination(Vec3(-12, 0, 12));
    runSeconds(2);
    ASSERT_GT(agent.velocity().z, agent.speed() * 0.9f);
    // The new goal is 3.5 behind, only 0.5 more than the stopping distance of 3. Braking in the
    // old direction adds to the gap, so an agent that merely stopped would finish too far away.
    const Vec3 back = agent.transform().position() - Vec3(0, 0, 3.5f);
    agent.setDestination(back);
    runSeconds(8);
    EXPECT_LT(flatDistance(agent.transform().position(), back), 3.1f);
    EXPECT_LT(glm::length(agent.velocity()), 0.05f);
}

// An agent at rest short of its goal is shoved further off by another one standing into it
// (crowd agents push each other apart); once the other has gone it walks back, near or far.
TEST_F(WalledYard, AgentShovedOffWhereItArrivedWalksBack)
{
    struct Shove {
        float stoppingDistance;
        float shoverRadius;
    };
    // The cases are a plain stopping distance, none at all, and one so large that the agent rests
    // 6 units from its goal.
    const Shove shoves[] = {{3, 3}, {0, 3}, {6, 4}};
    const Vec3 goal(-12, 0, 8);
    for (const Shove& s : shoves) {
        SCOPED_TRACE("stopping distance " + std::to_string(s.stoppingDistance));
        NavAgent& agent = spawnAgent(Vec3(-12, 0, -6));
        agent.setStoppingDistance(s.stoppingDistance);
        agent.setDestination(goal);
        runSeconds(15);
        // Distance at which this agent really came to rest; the shove is measured against it.
        const float rest = flatDistance(agent.transform().position(), goal);
        ASSERT_LT(rest, s.stoppingDistance + 0.2f);

        // Another agent put down beside it on the goal's side, overlapping it.
        const Vec3 at = agent.transform().position();
        // Placed half a unit toward the goal, so the push drives the agent away from it, and the
        // large radius makes the two overlap deeply.
        NavAgent& shover = spawnAgent(at + glm::normalize(goal - at) * 0.5f, "Shover");
        shover.setRadius(s.shoverRadius);
        runSeconds(1);
        // Guards the test itself: without a real shove, the return checked below would prove
        // nothing.
        ASSERT_GT(flatDistance(agent.transform().position(), goal), rest + 1.2f)
            << "the shove did not happen";
        destroy(shover.gameObject());
        runSeconds(8);
        EXPECT_LT(flatDistance(agent.transform().position(), goal), s.stoppingDistance + 0.2f);
        EXPECT_LT(glm::length(agent.velocity()), 0.05f);
        destroy(agent.gameObject());
        // One step lets the agent leave the crowd before the next case spawns its own at the same
        // place.
        step();
    }
}

TEST_F(WalledYard, HeadingTurnsTowardTheVelocityAtTheAngularSpeed)
{
    NavAgent& agent = spawnAgent(Vec3(-10, 0, 8));
    agent.transform().setEulerAngles(Vec3(0, 270, 0)); // facing -x, away from the goal
    agent.setAngularSpeed(90);
    agent.setDestination(Vec3(10, 0, 8));
    runSeconds(0.5f);
    const float yaw = agent.transform().eulerAngles().y;
    // At most 45 degrees in half a second, from 270 toward 90 either way round.
    const float turned = std::min(std::abs(yaw - 270), 360 - std::abs(yaw - 270));
    EXPECT_GT(turned, 10.0f);
    EXPECT_LE(turned, 45.5f);
    // At most 180 degrees had to be turned, which 90 a second covers in 2 s. The agent must still
    // be walking here, as a velocity of zero has no direction to normalize.
    runSeconds(3);
    const Vec3 heading = glm::normalize(agent.velocity());
    EXPECT_GT(glm::dot(agent.transform().forward(), heading), 0.98f);
    EXPECT_NEAR(agent.transform().forward().y, 0.0f, 1e-4f);
}

TEST_F(WalledYard, NothingMovesWhileGameTimeIsFrozen)
{
    NavAgent& agent = spawnAgent(start_);
    agent.setDestination(goal_);
    runSeconds(0.5f);
    Time::setTimeScale(0);
    const Vec3 held = agent.transform().position();
    runSeconds(1);
    // Put back before the second half, which checks that the walk goes on without a new order.
    Time::setTimeScale(1);
    EXPECT_EQ(agent.transform().position(), held);
    runSeconds(0.5f);
    EXPECT_GT(glm::distance(agent.transform().position(), held), 0.5f);
}

TEST_F(WalledYard, AgentMovedByCodeWalksOnFromWhereItWasPut)
{
    NavAgent& agent = spawnAgent(start_);
    agent.setDestination(goal_);
    runSeconds(1);
    agent.transform().setPosition(Vec3(12, 0, 4)); // past the wall, near the goal
    step();
    // The agent must accept the new place; one that kept its own idea of where it was would be
    // drawn back behind the wall.
    EXPECT_LT(flatDistance(agent.transform().position(), Vec3(12, 0, 4)), 0.3f);
    EXPECT_TRUE(runUntil(8, [&] { return arrived(agent); }));
}

TEST_F(WalledYard, DestroyedAgentLeavesTheCrowd)
{
    NavAgent& a = spawnAgent(start_, "A");
    spawnAgent(goal_, "B").setDestination(start_);
    a.setDestination(goal_);
    runSeconds(0.5f);
    ASSERT_EQ(world().crowd().agentsOnMesh(), 2);
    destroy(a.gameObject());
    runSeconds(0.5f);
    EXPECT_EQ(world().crowd().agentsOnMesh(), 1);
}

TEST_F(WalledYard, CrowdGrowsPastItsFirstCapacity)
{
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 40; ++i) {
        // Two rows of twenty, 1.3 apart: agent 25 stands at x = -13 + 5 x 1.3 = -6.5 in the second
        // row, at z = -7.5.
        agents.push_back(&spawnAgent(Vec3(-13 + (i % 20) * 1.3f, 0, -6 - (i / 20) * 1.5f)));
    }
    step();
    for (NavAgent* a : agents) {
        a->setDestination(goal_);
    }
    runSeconds(1);
    EXPECT_EQ(world().crowd().agentsOnMesh(), 40);
    // Every agent must be moving, those added first as well as those added after the crowd grew.
    for (NavAgent* a : agents) {
        EXPECT_GT(glm::length(a->velocity()), 0.1f);
    }
}

// A destination off the mesh and where the agent must end up instead.
struct OffMesh {
    const char* what;
    Vec3 asked;
    Vec3 expected;
    float tolerance;
};
// GoogleTest finds this by argument-dependent lookup and names the case in its messages instead of
// dumping the bytes of the struct.
void PrintTo(const OffMesh& c, std::ostream* out)
{
    *out << c.what;
}

// Expected points lie short of the real edges because the mesh keeps clear of them: the ground
// ends at x = 15 but the mesh near 14. The point inside the wall at z = 0.1 is nearer the face at
// 0.5 than the one at -0.5, so it comes out on the positive side, near 1.1.
const OffMesh kOffMesh[] = {
    {"beyond the edge of the ground", {40, 0, 8}, {14, 0, 8}, 0.8f},
    {"high above the ground", {5, 50, 8}, {5, 0, 8}, 0.2f},
    {"inside the wall", {6, 0, 0.1f}, {6, 0, 1.1f}, 0.5f},
    // So far off, the nearest point is where the east edge reaches furthest, not level with it.
    {"a wrong value far out past the level", {1e5f, 3e4f, 8}, {14, 0, 8}, 1.5f},
};

class OffMeshDestination : public WalledYard, public ::testing::WithParamInterface<OffMesh> {};

TEST_P(OffMeshDestination, SnapsToTheNearestPointOnTheMeshAndIsReached)
{
    const OffMesh& c = GetParam();
    NavAgent& agent = spawnAgent(Vec3(0, 0, 8));
    ASSERT_TRUE(agent.setDestination(c.asked));
    // From here on the snapped point counts as the goal, since the agent can never reach the one
    // asked for.
    const Vec3 snapped = agent.destination();
    EXPECT_LT(glm::distance(snapped, c.expected), c.tolerance)
        << snapped.x << ", " << snapped.y << ", " << snapped.z;
    EXPECT_FALSE(wall_.contains(snapped));
    EXPECT_TRUE(runUntil(20,
                         [&] {
                             return flatDistance(agent.transform().position(), snapped) < 0.3f &&
                                    glm::length(agent.velocity()) < 0.05f;
                         }))
        << "at " << agent.transform().position().x << ", " << agent.transform().position().z
        << " speed " << glm::length(agent.velocity()) << " remaining " << agent.remainingDistance();
}

INSTANTIATE_TEST_SUITE_P(Cases, OffMeshDestination, ::testing::ValuesIn(kOffMesh));

// A 20-unit ramp rising from y 0 at x = -10 to y 2 at x = 10.
class Ramp : public navtest::NavFixture {
protected:
    Ramp()
    {
        NavBuildInput in;
        // The index order makes the faces look up: for the first triangle, (20, 2, 10) x (20, 2,
        // 0) = (-20, 200, 0). Swapping two indices would turn its face down.
        in.addMesh("Ramp", {{-10, 0, -5}, {10, 2, -5}, {10, 2, 5}, {-10, 0, 5}},
                   {0, 2, 1, 0, 3, 2});
        EXPECT_TRUE(world().bake(in)) << world().lastBakeError();
    }
    // Climbs 2 over 20 units, so 0.1 per unit: 0.2 at x = -8 and 1.8 at x = 8.
    static float heightAt(float x) { return (x + 10) * 0.1f; }
};

TEST_F(Ramp, AgentFollowsTheSurfaceHeight)
{
    NavAgent& agent = spawnAgent(Vec3(-8, 5, 0)); // dropped onto the ramp from above
    step();
    EXPECT_NEAR(agent.transform().position().y, heightAt(-8), 0.1f);
    // The y of 0 lies 1.8 below the surface there, so the destination has to be snapped up onto
    // the ramp.
    agent.setDestination(Vec3(8, 0, 0));
    float worst = 0;
    runUntil(15, [&] {
        const Vec3 p = agent.transform().position();
        // The largest error on the whole walk, so that a dip halfway shows even if the end is
        // right.
        worst = std::max(worst, std::abs(p.y - heightAt(p.x)));
        return flatDistance(p, Vec3(8, 0, 0)) < 0.2f;
    });
    EXPECT_NEAR(agent.transform().position().x, 8.0f, 0.3f);
    EXPECT_LT(worst, 0.1f);
}

TEST_F(Ramp, BaseOffsetLiftsThePivotAboveTheSurface)
{
    NavAgent& agent = spawnAgent(Vec3(0, 0, 0));
    agent.setBaseOffset(0.75f);
    // Switched off and on so that the agent joins the mesh anew with the offset in place; the
    // pivot should then stand at 1 + 0.75 = 1.75.
    agent.setEnabled(false);
    agent.setEnabled(true);
    step();
    EXPECT_NEAR(agent.transform().position().y, heightAt(0) + 0.75f, 0.1f);
}

} // namespace
} // namespace tf
