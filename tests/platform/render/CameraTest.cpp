#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "support/EngineFixture.h"

namespace tf {
namespace {

class CameraTest : public test::EngineFixture {
protected:
    Camera& makeCamera(const std::string& name, Vec3 position = Vec3(0))
    {
        GameObject& o = createObject(name);
        o.transform().setPosition(position);
        return o.addComponent<Camera>();
    }
};

struct ViewportCase {
    const char* what;
    ViewportRect rect;
    PixelRect expected; // on 1280 x 720
};

// A main view, a minimap in the top right and a sight in the middle share the screen.
const ViewportCase viewports[] = {
    {"full screen", {0, 0, 1, 1}, {0, 0, 1280, 720}},
    {"minimap top right", {0.78f, 0.7f, 0.2f, 0.28f}, {998, 504, 256, 202}},
    {"sight centre", {0.4f, 0.4f, 0.2f, 0.2f}, {512, 288, 256, 144}},
    {"clamped to the screen", {0.9f, -0.1f, 0.5f, 0.5f}, {1152, 0, 128, 288}},
    {"never empty", {0.5f, 0.5f, 0, 0}, {640, 360, 1, 1}},
};

TEST_F(CameraTest, ViewportRectsInPixels)
{
    Camera& cam = makeCamera("cam");
    for (const ViewportCase& c : viewports) {
        cam.rect = c.rect;
        EXPECT_EQ(cam.pixelRect(1280, 720), c.expected) << c.what;
    }
}

TEST_F(CameraTest, CamerasDrawInDepthOrderAndOnlyWhileEnabled)
{
    Camera& main = makeCamera("main");
    Camera& minimap = makeCamera("minimap");
    Camera& sight = makeCamera("sight");
    main.depth = 0;
    minimap.depth = 2;
    sight.depth = 1;
    auto order = RenderWorld::current().camerasByDepth();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &main);
    EXPECT_EQ(order[1], &sight);
    EXPECT_EQ(order[2], &minimap);

    sight.setEnabled(false);
    minimap.gameObject().setActive(false);
    order = RenderWorld::current().camerasByDepth();
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], &main);
}

TEST_F(CameraTest, MainCameraPrefersTheTag)
{
    Camera& low = makeCamera("low");
    Camera& tagged = makeCamera("tagged");
    low.depth = -1;
    EXPECT_EQ(Camera::main(), &low);
    tagged.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
}

TEST_F(CameraTest, LooksAlongPlusZWithYUp)
{
    Camera& cam = makeCamera("cam", Vec3(0, 2, -10));
    const Mat4 vp = cam.projectionMatrix(16.0f / 9.0f) * cam.viewMatrix();
    // A point straight ahead lands in the centre of clip space, in front of the camera.
    const Vec4 ahead = vp * Vec4(0, 2, 0, 1);
    EXPECT_NEAR(ahead.x / ahead.w, 0, 1e-5f);
    EXPECT_NEAR(ahead.y / ahead.w, 0, 1e-5f);
    EXPECT_GT(ahead.w, 0);
    // Right of the camera is +X on screen, above is +Y.
    const Vec4 right = vp * Vec4(1, 2, 0, 1);
    const Vec4 up = vp * Vec4(0, 3, 0, 1);
    EXPECT_GT(right.x / right.w, 0);
    EXPECT_GT(up.y / up.w, 0);
    // Behind the camera is outside the view.
    const Vec4 behind = vp * Vec4(0, 2, -20, 1);
    EXPECT_LT(behind.w, 0);
}

TEST_F(CameraTest, FieldOfViewAndOrthographicSizeSpanTheScreen)
{
    Camera& cam = makeCamera("cam");
    cam.fieldOfView = 90;
    // At 90 degrees, a point at distance d and height d sits on the top edge.
    const Mat4 p = cam.projectionMatrix(1.0f);
    const Vec4 edge = p * cam.viewMatrix() * Vec4(0, 5, 5, 1);
    EXPECT_NEAR(edge.y / edge.w, 1.0f, 1e-4f);

    cam.orthographic = true;
    cam.orthographicSize = 20;
    const Mat4 o = cam.projectionMatrix(2.0f);
    const Vec4 top = o * cam.viewMatrix() * Vec4(40, 20, 5, 1);
    EXPECT_NEAR(top.x / top.w, 1.0f, 1e-4f);
    EXPECT_NEAR(top.y / top.w, 1.0f, 1e-4f);
}

TEST_F(CameraTest, WorldToScreenAndBackThroughAViewport)
{
    Camera& cam = makeCamera("minimap", Vec3(3, 40, 5));
    cam.transform().setEulerAngles(Vec3(90, 0, 0)); // looking straight down
    cam.rect = {0.75f, 0.5f, 0.25f, 0.5f};
    cam.orthographic = true;
    cam.orthographicSize = 10;
    // The point under the camera lands in the middle of its viewport (top-left origin).
    const Vec3 s = cam.worldToScreenPoint(Vec3(3, 0, 5), 1280, 720);
    EXPECT_NEAR(s.x, 1120, 0.5f);
    EXPECT_NEAR(s.y, 180, 0.5f);
    EXPECT_NEAR(s.z, 40, 1e-3f);
    // Looking down with yaw 0, world +Z is up on the map.
    const Vec3 north = cam.worldToScreenPoint(Vec3(3, 0, 10), 1280, 720);
    EXPECT_LT(north.y, s.y);

    const Ray r = cam.screenPointToRay(Vec2(north.x, north.y), 1280, 720);
    EXPECT_NEAR(r.direction.y, -1, 1e-4f);
    EXPECT_NEAR(r.origin.x, 3, 1e-3f);
    EXPECT_NEAR(r.origin.z, 10, 1e-3f);
}

TEST_F(CameraTest, CullingMaskSelectsLayers)
{
    Camera& cam = makeCamera("cam");
    cam.cullingMask = ~(1u << 5);
    EXPECT_TRUE(cam.draws(1u << 0));
    EXPECT_FALSE(cam.draws(1u << 5));
}

} // namespace
} // namespace tf
