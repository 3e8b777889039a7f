#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/render/Frustum.h"

namespace tf {
namespace {

TEST(Frustum, KeepsSpheresThatReachIntoTheViewAndDropsTheRest)
{
    // A 90° camera at the origin looking down -Z, near 1, far 100.
    const Mat4 viewProj = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
    const Frustum f = Frustum::fromViewProjection(viewProj);
    struct Case {
        Vec3 centre;
        float radius;
        bool kept;
    };
    const Case cases[] = {
        {{0, 0, -10}, 0.1f, true},    // straight ahead
        {{0, 0, 10}, 1.0f, false},    // behind
        {{0, 0, -150}, 1.0f, false},  // beyond far
        {{0, 0, -150}, 60.0f, true},  // reaching back over far
        {{-20, 0, -10}, 1.0f, false}, // left of the 45° edge
        {{-11, 0, -10}, 1.0f, true},  // just over the edge, partly in
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.containsSphere(c.centre, c.radius), c.kept)
            << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;
    }
}

} // namespace
} // namespace tf
