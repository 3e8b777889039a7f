#include <gtest/gtest.h>

#include "platform/kits/HitIndicator.h"
#include "platform/kits/OffscreenMarkers.h"

namespace tf {
namespace {

struct EdgeCase {
    const char* what;
    Vec3 screenPoint; // pixels, y down; z < 0 behind the camera
    bool marked;
    Vec2 at;       // where the marker sits (when marked)
    float degrees; // its turn, clockwise from up
};

// On a 1280 x 720 screen with a 40 px margin.
const EdgeCase edges[] = {
    {"in view", {600, 300, 20}, false, {}, 0},
    {"off to the right", {2000, 360, 20}, true, {1240, 360}, 90},
    {"above", {640, -900, 20}, true, {640, 40}, 0},
    {"behind, seen to the left when mirrored", {1000, 360, -5}, true, {40, 360}, -90},
};

TEST(OffscreenMarkers, AMarkerSitsOnTheEdgeTowardsWhatIsOutOfView)
{
    for (const EdgeCase& c : edges) {
        Vec2 at;
        float degrees = 0;
        ASSERT_EQ(OffscreenMarkers::edgePlace(c.screenPoint, {1280, 720}, 40, at, degrees),
                  c.marked)
            << c.what;
        if (c.marked) {
            EXPECT_NEAR(at.x, c.at.x, 0.5f) << c.what;
            EXPECT_NEAR(at.y, c.at.y, 0.5f) << c.what;
            EXPECT_NEAR(degrees, c.degrees, 0.5f) << c.what;
        }
    }
}

struct KeepOffCase {
    const char* what;
    Vec2 at;
    Vec2 to;
};

// A map in the top right corner of a 1280 x 720 screen (x 1000 to 1260, y 20 to 280), kept
// 20 px clear of, with a 40 px margin.
const KeepOffCase keepOffs[] = {
    {"clear of it", {640, 40}, {640, 40}},
    {"on the top edge under it: along the top edge", {1100, 40}, {980, 40}},
    {"on the right edge beside it: down the right edge", {1240, 200}, {1240, 300}},
    {"just inside its corner: out the nearer way", {1010, 275}, {1010, 300}},
};

TEST(OffscreenMarkers, AMarkerMovesOffTheMapTheShortestWayOnScreen)
{
    const Rect2D map{1000, 20, 260, 260};
    for (const KeepOffCase& c : keepOffs) {
        const Vec2 got = OffscreenMarkers::keepOff(c.at, map, {1280, 720}, 40, 20);
        EXPECT_NEAR(got.x, c.to.x, 0.5f) << c.what;
        EXPECT_NEAR(got.y, c.to.y, 0.5f) << c.what;
    }
}

struct BearingCase {
    const char* what;
    Vec3 origin;
    float degrees;
};

// A camera at the origin looking along +Z; +X is to its right.
const BearingCase bearings[] = {
    {"ahead", {0, 0, 30}, 0},
    {"right", {30, 5, 0}, 90},
    {"left", {-30, 0, 0}, -90},
    {"behind", {0, 0, -30}, 180},
};

TEST(HitIndicator, TheMarkerTurnsTowardsWhereTheShotCameFrom)
{
    for (const BearingCase& c : bearings) {
        const float got = HitIndicator::bearing(Vec3(0), Vec3(0, -0.3f, 1), c.origin);
        EXPECT_NEAR(std::abs(got) == 180 ? 180 : got, c.degrees, 0.5f) << c.what;
    }
}

} // namespace
} // namespace tf
