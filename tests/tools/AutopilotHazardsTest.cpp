#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/enemies/EbulletExplusion.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "game/scenes/PickupObjects.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/autopilot/AutopilotPickups.h"
#include "tools/autopilot/AutopilotRoute.h"

namespace game::test {
namespace {

class AutopilotHazardsTest : public GamePlaySceneFixture {
protected:
    AutopilotHazardsTest() { tf::Prefs::setInt("FirstTimeFire", 1); }

    static tf::GameObject& tank() { return *Level_Manger::instance->PlayerTank; }

    // A health crate lying distance ahead of the tank and aside to its right.
    static tf::GameObject& crateAhead(float distance, float aside = 0)
    {
        const tf::Transform& t = tank().transform();
        tf::GameObject& crate = buildPickup(*Level_Manger::instance->levels[0], "healthpickup",
                                            t.position() + t.forward() * distance +
                                                t.right() * aside);
        crate.setActive(true);
        return crate;
    }
};

// Below 100 health it drives to a crate it has seen and takes it; above, it drives on past it.
TEST_F(AutopilotHazardsTest, TakesASeenHealthCrateOnlyWhenBelowAHundred)
{
    struct Case {
        float health;
        bool taken;
    };
    for (const Case c : {Case{90, true}, Case{120, false}}) {
        SCOPED_TRACE(c.health);
        open(1);
        run(3);
        // The level's enemy leaves: the level stays open while the autopilot searches.
        tf::GameObject::find("E1")->setActive(false);
        tf::GameObject& crate = crateAhead(22, 5.5f);
        tools::installAutopilot(*engine);
        EbulletExplusion::PHealth = c.health;
        run(8);
        EXPECT_EQ(!crate.activeSelf(), c.taken);
        EXPECT_FLOAT_EQ(EbulletExplusion::PHealth, c.health + (c.taken ? 20 : 0));
        tf::destroy(*tf::GameObject::find("Autopilot"));
        frames(1, 0.02f);
    }
}

// A crate is known once it has been on screen, and forgotten once seen gone.
TEST_F(AutopilotHazardsTest, ACrateIsKnownOnceSeenAndForgottenOnceSeenGone)
{
    open(1);
    run(3);
    tools::AutopilotPickups pickups;
    crateAhead(-25); // behind the camera
    pickups.look(tank());
    EXPECT_FALSE(pickups.nearest(tank().transform().position()));

    tf::GameObject& ahead = crateAhead(20);
    pickups.look(tank());
    const std::optional<tf::Vec3> seen = pickups.nearest(tank().transform().position());
    ASSERT_TRUE(seen);
    EXPECT_LT(glm::distance(*seen, ahead.transform().position()), 1.0f);

    ahead.setActive(false);
    pickups.look(tank());
    EXPECT_FALSE(pickups.nearest(tank().transform().position()));
}

// The drive it plans over level 13 goes round the pool, never through it.
TEST_F(AutopilotHazardsTest, RoutesKeepOutOfTheWater)
{
    open(13);
    tf::GameObject* water = findAny("Water");
    ASSERT_TRUE(water);
    const tf::Vec3 pool = water->transform().position();
    tools::AutopilotRoute route;
    ASSERT_TRUE(route.prepare(engine->activeScene(), tank().transform().position()));
    const tf::NavPath path = route.mesh()->findPath(pool + tf::Vec3(0, 1, -20),
                                                    pool + tf::Vec3(0, 1, 20));
    ASSERT_TRUE(path.complete);
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        for (float f = 0; f <= 1; f += 0.05f) {
            const tf::Vec3 p = glm::mix(path.corners[i - 1], path.corners[i], f);
            EXPECT_FALSE(std::abs(p.x - pool.x) < 7 && std::abs(p.z - pool.z) < 7)
                << p.x << ", " << p.z;
        }
    }
}

// Jammed (pushing on without getting anywhere) it backs off, but not into the water: with its
// back to a pool it turns where it stands instead.
TEST_F(AutopilotHazardsTest, BacksOffWhenJammedButNotIntoTheWater)
{
    struct Case {
        const char* what;
        float z; // north of level 42's second pool, which spans z 496 to 504 at x -25
        bool backs;
    };
    open(42);
    tools::AutopilotRoute route;
    ASSERT_TRUE(route.prepare(engine->activeScene(), tank().transform().position()));
    for (const Case c : {Case{"back to the water", 508, false}, Case{"open behind", 520, true}}) {
        SCOPED_TRACE(c.what);
        tf::Transform& t = tank().transform();
        t.setPositionAndRotation({-25, 0, c.z}, tf::Quat(1, 0, 0, 0)); // facing north
        const tf::Vec3 goal(-25, 0, c.z + 40);
        float throttle = 0;
        float now = 1000 * (c.z - 500); // a fresh clock for each case
        for (const float end = now + 4; now < end; now += 0.1f) {
            throttle = std::min(throttle, route.driveTo(t, goal, 4, now).throttle);
        }
        EXPECT_EQ(throttle < 0, c.backs);
        route.dropPath();
    }
}

} // namespace
} // namespace game::test
