#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/ShadowFrame.h"

namespace tf {
namespace {

constexpr int mapSize = 1024;
constexpr float radius = 40.0f;
const Vec3 sun = glm::normalize(Vec3(-0.4f, -0.8f, 0.35f));

Vec3 texelOf(const ShadowFrame& f, const Vec3& world)
{
    return Vec3(f.toTexture * Vec4(world, 1)) * static_cast<float>(mapSize);
}

// While the focus glides (a camera following a tank), a fixed point of the world moves over
// the shadow map by whole texels only, so shadow edges stay put instead of shimmering.
TEST(ShadowFrame, AFixedPointMovesByWholeTexelsAsTheFocusGlides)
{
    const Vec3 post(3.3f, 2.0f, -7.9f);
    const Vec3 first = texelOf(ShadowFrame::around(Vec3(0), radius, sun, mapSize), post);
    for (int i = 1; i < 40; ++i) {
        const Vec3 focus(0.137f * float(i), 0, 0.093f * float(i));
        const Vec3 now = texelOf(ShadowFrame::around(focus, radius, sun, mapSize), post);
        const Vec2 moved = Vec2(now - first);
        EXPECT_NEAR(moved.x, std::round(moved.x), 0.02f) << "step " << i;
        EXPECT_NEAR(moved.y, std::round(moved.y), 0.02f) << "step " << i;
    }
}

// With a coarse step the box stays put while the focus moves within half a step of its
// centre, so a kept map stays valid; past that it moves, and still by whole texels.
TEST(ShadowFrame, ACoarseStepHoldsTheBoxStillAndMovesItByWholeTexels)
{
    constexpr float step = 8;
    const Vec3 post(3.3f, 2.0f, -7.9f);
    const ShadowFrame first = ShadowFrame::around(Vec3(0), radius, sun, mapSize, step);
    int moves = 0;
    for (int i = 1; i < 60; ++i) {
        const Vec3 focus(0.37f * float(i), 0, 0.23f * float(i));
        const ShadowFrame now = ShadowFrame::around(focus, radius, sun, mapSize, step);
        if (now.lightViewProj == first.lightViewProj) {
            EXPECT_LT(glm::length(focus), step) << "held too long at step " << i;
            continue;
        }
        ++moves;
        const Vec2 moved = Vec2(texelOf(now, post) - texelOf(first, post));
        EXPECT_NEAR(moved.x, std::round(moved.x), 0.02f) << "step " << i;
        EXPECT_NEAR(moved.y, std::round(moved.y), 0.02f) << "step " << i;
        // The focus stays covered: within half a step (and a texel) of the centre.
        const Vec3 t = Vec3(now.toTexture * Vec4(focus, 1));
        EXPECT_LT(std::abs(t.x - 0.5f) * 2 * radius, step * 0.5f + 0.1f) << "step " << i;
        EXPECT_LT(std::abs(t.y - 0.5f) * 2 * radius, step * 0.5f + 0.1f) << "step " << i;
    }
    EXPECT_GT(moves, 0);
    EXPECT_EQ(ShadowFrame::around(Vec3(0.5f, 0, 0.5f), radius, sun, mapSize, step).lightViewProj,
              first.lightViewProj)
        << "a small move keeps the box";
}

TEST(ShadowFrame, TheFocusAndPointsAboveItLieInsideTheMap)
{
    const Vec3 focus(120, 0, -45);
    const ShadowFrame f = ShadowFrame::around(focus, radius, sun, mapSize);
    for (const Vec3& p : {focus, focus + Vec3(0, 40, 0), focus + Vec3(radius * 0.6f, 0, 0)}) {
        const Vec3 t = Vec3(f.toTexture * Vec4(p, 1));
        EXPECT_GT(t.x, 0);
        EXPECT_LT(t.x, 1);
        EXPECT_GT(t.y, 0);
        EXPECT_LT(t.y, 1);
        EXPECT_GT(t.z, 0);
        EXPECT_LT(t.z, 1);
    }
    // A roof stands nearer the sun than the street under it.
    EXPECT_LT(Vec3(f.toTexture * Vec4(focus + Vec3(0, 30, 0), 1)).z,
              Vec3(f.toTexture * Vec4(focus, 1)).z);
    EXPECT_NEAR(glm::length(Vec2(f.centre.x - focus.x, f.centre.z - focus.z)), 0,
                2 * radius / mapSize * 2);
}

TEST(ShadowFrame, ALightStraightDownStillHasAFrame)
{
    const ShadowFrame f = ShadowFrame::around(Vec3(5, 0, 5), radius, Vec3(0, -1, 0), mapSize);
    const Vec3 t = Vec3(f.toTexture * Vec4(5, 0, 5, 1));
    EXPECT_NEAR(t.x, 0.5f, 0.01f);
    EXPECT_NEAR(t.y, 0.5f, 0.01f);
}

} // namespace
} // namespace tf
