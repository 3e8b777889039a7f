#include <memory>
#include <sstream>
#include <string>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define TF_LEAK_CHECK_OFF() __lsan_disable()
#define TF_LEAK_CHECK_ON() __lsan_enable()
#else
#define TF_LEAK_CHECK_OFF()
#define TF_LEAK_CHECK_ON()
#endif

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Vignette.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/ShadowMap.h"
#include "platform/render/gl/Window.h"

namespace tf {
namespace {

constexpr int width = 160;
constexpr int height = 90;

struct ContextCase {
    const char* name;
    bool gles;
};

// Every shader builds and draws on desktop GL 3.3 core and on OpenGL ES 3.0, as phones have.
const ContextCase contexts[] = {{"Core33", false}, {"Es30", true}};

class OffscreenRender : public ::testing::TestWithParam<ContextCase> {
protected:
    // The GL driver keeps allocations past its unloading; the leak check ignores what is
    // allocated while a context lives (the rest of this program's tests are checked).
    void SetUp() override
    {
        TF_LEAK_CHECK_OFF();
        StaticReset::resetAll();
        WindowOptions wo;
        wo.hidden = true;
        wo.vsync = false;
        wo.width = width;
        wo.height = height;
        wo.gles = GetParam().gles;
        std::string error;
        if (!window.open(wo, error)) {
            GTEST_SKIP() << "no GL context of this kind here: " << error;
        }
        ASSERT_TRUE(renderer.init(error)) << error;
        ASSERT_TRUE(target.resize(width, height));
        engine = std::make_unique<Engine>();
    }
    void TearDown() override
    {
        engine.reset();
        TF_LEAK_CHECK_ON();
    }

    // RGB at a pixel, y from the top.
    Color pixel(const std::vector<std::uint8_t>& px, int x, int y) const
    {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, 1};
    }
    std::vector<std::uint8_t> draw()
    {
        renderer.render(target.framebuffer(), width, height);
        return readPixels(target.framebuffer(), width, height);
    }

    // A camera looking straight down on black from 20 up, seeing 16 units from top to bottom.
    Camera& topDownCamera()
    {
        GameObject& cam = createObject("cam");
        cam.transform().setPosition(Vec3(0, 20, 0));
        cam.transform().setEulerAngles(Vec3(90, 0, 0));
        Camera& camera = cam.addComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 8;
        camera.clearFlags = Camera::ClearFlags::SolidColor;
        camera.backgroundColor = Color{0, 0, 0, 1};
        return camera;
    }
    // A green HUD line one pixel wide, top to bottom at x = 20, drawn over every frame.
    void addHudLine()
    {
        hudLine.rect = {20, 0, 1, height};
        hudLine.color = Color{0, 1, 0, 1};
        renderer.setOverlayHook([this](DrawList2D& list) { list.add(hudLine); });
    }
    // How many pixels wide the HUD line came out, across the middle row.
    int hudLineWidth(const std::vector<std::uint8_t>& image) const
    {
        int count = 0;
        for (int x = 10; x < 30; ++x) {
            count += pixel(image, x, height / 2).g > 0.9f ? 1 : 0;
        }
        return count;
    }

    Quad2D hudLine;
    Window window;
    Renderer renderer;
    RenderTarget target;
    std::unique_ptr<Engine> engine;
};

TEST_P(OffscreenRender, SkyAboveLitBoxInFrontAndTheVignetteDarkensCorners)
{
    RenderSettings::sky = {Color{0, 0, 1, 1}, Color{0, 0, 1, 1}};
    GameObject& cam = createObject("cam");
    cam.transform().setPosition(Vec3(0, 0, -5));
    cam.addComponent<Camera>();
    GameObject& sun = createObject("sun");
    sun.transform().setEulerAngles(Vec3(0, 0, 0)); // shining along +Z, onto the box's front
    sun.addComponent<Light>().color = Color{1, 1, 1, 1};
    GameObject& box = createObject("box");
    box.addComponent<MeshRenderer>(PrimitiveType::Box).material.color = Color{1, 0, 0, 1};

    std::vector<std::uint8_t> px = draw();
    const Color centre = pixel(px, width / 2, height / 2);
    const Color corner = pixel(px, 2, 2);
    EXPECT_GT(centre.r, 0.8f) << "the lit front face of the red box";
    EXPECT_LT(centre.b, 0.2f);
    EXPECT_GT(corner.b, 0.9f) << "the sky around it";

    cam.addComponent<Vignette>().intensity = 1;
    px = draw();
    EXPECT_LT(pixel(px, 2, 2).b, corner.b * 0.5f) << "vignette corner";
    EXPECT_NEAR(pixel(px, width / 2, height / 2).r, centre.r, 0.05f) << "centre untouched";
}

TEST_P(OffscreenRender, CamerasDrawIntoTheirViewportsByDepth)
{
    GameObject& main = createObject("main");
    Camera& a = main.addComponent<Camera>();
    a.clearFlags = Camera::ClearFlags::SolidColor;
    a.backgroundColor = Color{1, 0, 0, 1};
    GameObject& map = createObject("map");
    Camera& b = map.addComponent<Camera>();
    b.clearFlags = Camera::ClearFlags::SolidColor;
    b.backgroundColor = Color{0, 1, 0, 1};
    b.rect = {0.5f, 0.5f, 0.5f, 0.5f}; // top right quarter
    b.depth = 1;

    std::vector<std::uint8_t> px = draw();
    EXPECT_GT(pixel(px, width - 5, 5).g, 0.9f) << "the map on top in the top right";
    EXPECT_GT(pixel(px, 5, height - 5).r, 0.9f) << "the main view elsewhere";
    b.depth = -1; // now drawn first, then covered by the full-screen main view
    px = draw();
    EXPECT_GT(pixel(px, width - 5, 5).r, 0.9f);
}

// A black slab held over a white floor in a slanting sun, seen from straight above: at high
// quality its shadow darkens the floor beside it and its edges blend into the floor; at low
// the floor there is lit and every pixel is either slab or floor.
TEST_P(OffscreenRender, ShadowsAndSmoothEdgesFollowTheQuality)
{
    GameObject& cam = createObject("cam");
    cam.transform().setPosition(Vec3(0, 20, 0));
    cam.transform().setEulerAngles(Vec3(90, 0, 0));
    Camera& camera = cam.addComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 8; // 16 units high: 90 / 16 pixels a unit
    GameObject& sun = createObject("sun");
    sun.transform().setEulerAngles(Vec3(45, 90, 0)); // towards +X and down
    sun.addComponent<Light>().color = Color{1, 1, 1, 1};
    GameObject& floor = createObject("floor");
    floor.transform().setLocalScale(Vec3(60, 0.2f, 60));
    floor.addComponent<MeshRenderer>(PrimitiveType::Box).material.specular = 0;
    GameObject& slab = createObject("slab");
    slab.transform().setPosition(Vec3(-3, 4, 0)); // x -5 to -1; its shadow 4 units to +X
    slab.transform().setLocalScale(Vec3(4, 0.2f, 4));
    MeshRenderer& slabMesh = slab.addComponent<MeshRenderer>(PrimitiveType::Box);
    slabMesh.material.color = Color{0, 0, 0, 1};
    slabMesh.material.specular = 0;
    const auto px = [](float worldX) { return int(width / 2 + worldX * height / 16.0f); };
    const auto blended = [&](const std::vector<std::uint8_t>& image) {
        int count = 0;
        for (int x = px(-8); x < px(-0.3f); ++x) {
            const float g = pixel(image, x, height / 2).g;
            count += g > 0.2f && g < 0.7f ? 1 : 0;
        }
        return count;
    };

    std::ostringstream log;
    // At full size: scaling the view up would blend its edges too.
    RenderQuality lowAtFullSize = RenderQuality::forLevel(QualityLevel::Low);
    lowAtFullSize.resolutionScale = 1;
    renderer.setQuality(lowAtFullSize, log);
    const std::vector<std::uint8_t> low = draw();
    renderer.setQuality(RenderQuality::forLevel(QualityLevel::High), log);
    const std::vector<std::uint8_t> high = draw();
    const float litFloor = pixel(low, px(10), height / 2).g;
    EXPECT_GT(litFloor, 0.8f);
    EXPECT_NEAR(pixel(low, px(3), height / 2).g, litFloor, 0.03f) << "no shadow at low";
    EXPECT_LT(pixel(high, px(3), height / 2).g, litFloor * 0.75f) << "the slab's shadow";
    EXPECT_NEAR(pixel(high, px(10), height / 2).g, litFloor, 0.03f) << "lit beyond it";
    EXPECT_EQ(blended(low), 0) << "hard edges at low";
    // The post pass (a software rasteriser's) leaves edges along the pixel grid as they are.
    if (renderer.quality().msaaSamples >= 2) {
        EXPECT_GE(blended(high), 2) << "both edges of the slab blend at high";
    }
}

// Shadows of casters that stand still are kept from frame to frame; a caster that moves or
// goes, and an area that moves with the camera, each show at once where they now are.
TEST_P(OffscreenRender, KeptShadowsFollowWhatMovesGoesAndTheArea)
{
    Camera& camera = topDownCamera();
    GameObject& sun = createObject("sun");
    sun.transform().setEulerAngles(Vec3(45, 90, 0)); // towards +X and down
    sun.addComponent<Light>().color = Color{1, 1, 1, 1};
    GameObject& floor = createObject("floor");
    floor.transform().setLocalScale(Vec3(200, 0.2f, 200));
    floor.addComponent<MeshRenderer>(PrimitiveType::Box).material.specular = 0;
    GameObject& slab = createObject("slab");
    slab.transform().setLocalScale(Vec3(4, 0.2f, 4));
    MeshRenderer& slabMesh = slab.addComponent<MeshRenderer>(PrimitiveType::Box);
    slabMesh.material.specular = 0;
    // 4 up: its shadow falls 4 units to +X of it.
    const auto place = [&](float x) { slab.transform().setPosition(Vec3(x, 4, 0)); };
    std::ostringstream log;
    renderer.setQuality(RenderQuality::forLevel(QualityLevel::High), log);
    // The floor's brightness at a world x on the middle row, 90 / 16 pixels a unit.
    const auto floorAt = [&](const std::vector<std::uint8_t>& image, float x) {
        const float fromCamera = x - camera.transform().position().x;
        return pixel(image, int(width / 2 + fromCamera * height / 16.0f), height / 2).g;
    };
    // Against the floor 13 units right of the camera, which no shadow reaches.
    const auto shaded = [&](const std::vector<std::uint8_t>& image, float x) {
        return floorAt(image, x) < floorAt(image, camera.transform().position().x + 13) * 0.75f;
    };
    const auto settle = [&] {
        for (std::uint32_t i = 0; i <= ShadowMap::stillFrames; ++i) {
            draw();
        }
    };

    place(-3);
    settle();
    std::vector<std::uint8_t> px = draw();
    EXPECT_TRUE(shaded(px, 1)) << "kept";
    EXPECT_FALSE(shaded(px, 9));
    place(5);
    px = draw();
    EXPECT_FALSE(shaded(px, 1)) << "moved away from where it was kept";
    EXPECT_TRUE(shaded(px, 9));
    place(-3);
    px = draw();
    EXPECT_TRUE(shaded(px, 1)) << "moved back while still moving";
    EXPECT_FALSE(shaded(px, 9)) << "where it was drawn a frame ago";

    settle();
    slabMesh.setEnabled(false);
    EXPECT_FALSE(shaded(draw(), 1)) << "gone";
    slabMesh.setEnabled(true);
    settle();
    // Far enough for the area to move: the kept slab is drawn again at its new place there.
    camera.transform().setPosition(Vec3(12, 20, 0));
    px = draw();
    EXPECT_TRUE(shaded(px, 1)) << "after the area moved";
    EXPECT_FALSE(shaded(px, 12)) << "not where the old area's image would put it";
}

// A battle that puts its cameras away keeps its last picture under the cards; elsewhere a
// frame without a camera is black.
TEST_P(OffscreenRender, AFrameWithoutACameraHoldsTheLastPictureOnlyWhenAsked)
{
    GameObject& cam = createObject("cam");
    Camera& camera = cam.addComponent<Camera>();
    camera.clearFlags = Camera::ClearFlags::SolidColor;
    camera.backgroundColor = Color{1, 0, 0, 1};
    EXPECT_GT(pixel(draw(), 5, 5).r, 0.9f);
    camera.setEnabled(false);
    RenderSettings::holdLastFrame = true;
    EXPECT_GT(pixel(draw(), 5, 5).r, 0.9f) << "held";
    RenderSettings::holdLastFrame = false;
    EXPECT_LT(pixel(draw(), 5, 5).r, 0.1f) << "black";
}

// A brief point light brightens what lies near it and nothing far away.
TEST_P(OffscreenRender, APointLightBrightensWhatIsNearIt)
{
    RenderSettings::ambientLight = Color{0.2f, 0.2f, 0.2f, 1};
    RenderSettings::ambientIntensity = 1;
    GameObject& cam = createObject("cam");
    cam.transform().setPosition(Vec3(0, 0, -5));
    cam.addComponent<Camera>();
    GameObject& box = createObject("box");
    box.transform().setLocalScale(Vec3(6, 3, 1));
    box.addComponent<MeshRenderer>(PrimitiveType::Box).material.specular = 0;
    const float dark = pixel(draw(), width / 2, height / 2).r;
    GameObject& flash = createObject("flash");
    flash.transform().setPosition(Vec3(0, 0, -1.5f));
    PointLight& light = flash.addComponent<PointLight>();
    light.color = Color{1, 1, 1, 1};
    light.intensity = 2;
    light.range = 2;
    const std::vector<std::uint8_t> lit = draw();
    EXPECT_GT(pixel(lit, width / 2, height / 2).r, dark + 0.3f) << "in reach";
    // 2.5 units left on the box's face, beyond the light's reach.
    EXPECT_NEAR(pixel(lit, 36, height / 2).r, dark, 0.05f) << "out of reach";
}

// Scenery that may open does so round the sight line while the line is on, and only there;
// other surfaces, and scenery while the line is off, stay whole.
TEST_P(OffscreenRender, SceneryOpensAlongTheSightLineOnly)
{
    GameObject& cam = createObject("cam");
    cam.transform().setPosition(Vec3(0, 0, -5));
    cam.addComponent<Camera>();
    GameObject& tank = createObject("tank");
    tank.transform().setPosition(Vec3(0, 0, 2));
    Material red;
    red.color = Color{1, 0, 0, 1};
    red.unlit = true;
    tank.addComponent<MeshRenderer>(PrimitiveType::Box, red);
    GameObject& wall = createObject("wall");
    wall.transform().setPosition(Vec3(0, 0, -3));
    wall.transform().setLocalScale(Vec3(20, 20, 0.2f));
    Material blue;
    blue.color = Color{0, 0, 1, 1};
    blue.unlit = true;
    blue.seeThrough = true;
    MeshRenderer& wallLook = wall.addComponent<MeshRenderer>(PrimitiveType::Box, blue);
    // Share of the 6 x 6 pixels round the centre where the red tank shows through.
    const auto redShare = [&](const std::vector<std::uint8_t>& px) {
        int red = 0;
        for (int y = height / 2 - 3; y < height / 2 + 3; ++y) {
            for (int x = width / 2 - 3; x < width / 2 + 3; ++x) {
                red += pixel(px, x, y).r > 0.5f ? 1 : 0;
            }
        }
        return static_cast<float>(red) / 36.0f;
    };
    RenderSettings::seeThrough = {true, Vec3(0, 0, -5), Vec3(0, 0, 2), 1.6f};
    std::vector<std::uint8_t> px = draw();
    EXPECT_GT(redShare(px), 0.5f) << "the tank through the opened wall";
    EXPECT_GT(pixel(px, 4, height / 2).b, 0.9f) << "the wall away from the line";
    wallLook.material.seeThrough = false;
    EXPECT_EQ(redShare(draw()), 0) << "a surface that may not open";
    wallLook.material.seeThrough = true;
    RenderSettings::seeThrough.on = false;
    EXPECT_EQ(redShare(draw()), 0) << "the line off";
}

// A black half and a white half of the 3D view, and a one-pixel HUD line: with the view
// drawn at half size and scaled up, the view's edge spreads over blended pixels while the
// line stays one pixel wide.
TEST_P(OffscreenRender, AScaledViewIsDrawnSmallerAndTheHudAtFullSize)
{
    topDownCamera();
    GameObject& half = createObject("half");
    half.transform().setPosition(Vec3(15.3f, 0, 0)); // its left edge between two view pixels
    half.transform().setLocalScale(Vec3(30, 0.2f, 30));
    MeshRenderer& white = half.addComponent<MeshRenderer>(PrimitiveType::Box);
    white.material.unlit = true;
    addHudLine();
    const auto blended = [&](const std::vector<std::uint8_t>& image) {
        int count = 0;
        for (int x = width / 2 - 8; x < width / 2 + 8; ++x) {
            const float r = pixel(image, x, height / 2).r;
            count += r > 0.1f && r < 0.9f ? 1 : 0;
        }
        return count;
    };

    std::ostringstream log;
    RenderQuality q = RenderQuality::forLevel(QualityLevel::Low);
    q.resolutionScale = 1;
    renderer.setQuality(q, log);
    const std::vector<std::uint8_t> full = draw();
    q.resolutionScale = 0.5f;
    renderer.setQuality(q, log);
    const std::vector<std::uint8_t> scaled = draw();
    EXPECT_EQ(blended(full), 0) << "at full size each pixel is black or white";
    EXPECT_GE(blended(scaled), 1) << "scaled up, the edge blends";
    EXPECT_GT(pixel(scaled, width - 10, height / 2).r, 0.9f) << "the view still fills the image";
    EXPECT_EQ(hudLineWidth(full), 1);
    EXPECT_EQ(hudLineWidth(scaled), 1) << "the HUD is not scaled";
    EXPECT_LT(RenderQuality::forLevel(QualityLevel::Low).resolutionScale, 1.0f);
    EXPECT_EQ(RenderQuality::forLevel(QualityLevel::High).resolutionScale, 1.0f);
}

// A white slab turned across the view on black: drawn plainly every pixel is one or the
// other; with the post pass its slanted edge blends along its steps, while flat areas and
// the HUD (drawn after the pass) stay as they were.
TEST_P(OffscreenRender, SmoothedEdgesBlendASlantedEdgeAndLeaveTheHudSharp)
{
    topDownCamera();
    GameObject& slab = createObject("slab");
    slab.transform().setPosition(Vec3(9, 0, 0)); // its left edge crosses the middle
    slab.transform().setEulerAngles(Vec3(0, 25, 0));
    slab.transform().setLocalScale(Vec3(20, 0.2f, 40));
    slab.addComponent<MeshRenderer>(PrimitiveType::Box).material.unlit = true;
    addHudLine();
    const auto blended = [&](const std::vector<std::uint8_t>& image) {
        int count = 0;
        for (int y = height / 2 - 20; y < height / 2 + 20; ++y) {
            for (int x = 40; x < width - 10; ++x) {
                const float r = pixel(image, x, y).r;
                count += r > 0.1f && r < 0.9f ? 1 : 0;
            }
        }
        return count;
    };

    std::ostringstream log;
    RenderQuality q = RenderQuality::forLevel(QualityLevel::Low);
    q.resolutionScale = 1;
    renderer.setQuality(q, log);
    const std::vector<std::uint8_t> plain = draw();
    q.smoothEdges = true;
    renderer.setQuality(q, log);
    ASSERT_TRUE(renderer.quality().smoothEdges) << log.str();
    const std::vector<std::uint8_t> smoothed = draw();
    EXPECT_EQ(blended(plain), 0) << "drawn plainly every pixel is black or white";
    EXPECT_GE(blended(smoothed), 10) << "the steps of the slanted edge blend";
    EXPECT_GT(pixel(smoothed, width - 12, height / 2).r, 0.95f) << "inside the slab untouched";
    EXPECT_LT(pixel(smoothed, 45, height / 2).r, 0.05f) << "the background untouched";
    EXPECT_EQ(hudLineWidth(plain), 1);
    EXPECT_EQ(hudLineWidth(smoothed), 1) << "the HUD is drawn after the pass";
}

struct FillCase {
    const char* what;
    FillMethod fill;
    float amount;
    int origin;
    Vec2 filled; // a point of the quad (0..1, y down) that must be drawn
    Vec2 empty;  // and one that must not
};

// The quad covers the whole target; fills are cut as geometry.
const FillCase fills[] = {
    {"horizontal from the left", FillMethod::Horizontal, 0.25f, 0, {0.1f, 0.5f}, {0.4f, 0.5f}},
    {"horizontal from the right", FillMethod::Horizontal, 0.25f, 1, {0.9f, 0.5f}, {0.6f, 0.5f}},
    {"vertical from the bottom", FillMethod::Vertical, 0.5f, 0, {0.5f, 0.8f}, {0.5f, 0.2f}},
    {"vertical from the top", FillMethod::Vertical, 0.5f, 1, {0.5f, 0.2f}, {0.5f, 0.8f}},
    {"radial half, clockwise from the top",
     FillMethod::Radial360,
     0.5f,
     0,
     {0.8f, 0.5f},
     {0.2f, 0.5f}},
    {"radial quarter", FillMethod::Radial360, 0.25f, 0, {0.8f, 0.2f}, {0.8f, 0.8f}},
    {"radial half from the bottom", FillMethod::Radial360, 0.5f, 2, {0.2f, 0.5f}, {0.8f, 0.5f}},
    {"radial most of a turn from the right",
     FillMethod::Radial360,
     0.8f,
     1,
     {0.5f, 0.2f},
     {0.8f, 0.2f}},
    {"none ignores the amount", FillMethod::None, 0.1f, 0, {0.9f, 0.9f}, {-1, -1}},
};

TEST_P(OffscreenRender, OverlayFillsAndRoundedCorners)
{
    Quad2D q;
    q.rect = {0, 0, width, height};
    q.color = Color{1, 1, 1, 1};
    renderer.setOverlayHook([&q](DrawList2D& list) { list.add(q); });
    for (const FillCase& c : fills) {
        q.fill = c.fill;
        q.fillAmount = c.amount;
        q.fillOrigin = c.origin;
        const std::vector<std::uint8_t> px = draw();
        const auto at = [&](Vec2 p) {
            return pixel(px, static_cast<int>(p.x * width), static_cast<int>(p.y * height)).g;
        };
        EXPECT_GT(at(c.filled), 0.9f) << c.what;
        if (c.empty.x >= 0) {
            EXPECT_LT(at(c.empty), 0.1f) << c.what;
        }
    }
    q.fill = FillMethod::None;
    q.cornerRadius = 30;
    const std::vector<std::uint8_t> px = draw();
    EXPECT_LT(pixel(px, 1, 1).g, 0.1f) << "corner cut away";
    EXPECT_GT(pixel(px, width / 2, 1).g, 0.9f) << "edge kept";
}

// A box two units wide that shines in its colour whatever the light.
GameObject& glowingBox(const char* name, Vec3 at, const Color& color, int layer = 0)
{
    GameObject& o = createObject(name);
    o.transform().setPosition(at);
    o.transform().setLocalScale(Vec3(2));
    MeshRenderer& r = o.addComponent<MeshRenderer>(PrimitiveType::Box);
    r.material.color = color;
    r.material.emission = color;
    r.layer = layer;
    return o;
}

// A map keeps the picture of its world for a while, moved by whole pixels as it follows, and
// draws its markers fresh; being told, moving past the margin or a new viewport redraws it.
TEST_P(OffscreenRender, AMapShowsItsKeptWorldShiftedAndItsMarkersFresh)
{
    Camera& map = topDownCamera(); // 90 pixels for 16 units: 5.6 a unit, x to the right
    map.worldFrames = 1000;
    map.liveLayers = 1u << 7;
    GameObject& block = glowingBox("block", Vec3(-4, 0, 0), Color{1, 1, 1, 1});
    GameObject& marker = glowingBox("marker", Vec3(4, 1, 0), Color{0, 1, 0, 1}, 7);
    const auto white = [](const Color& c) { return c.r > 0.9f && c.b > 0.9f; };
    const auto green = [](const Color& c) { return c.g > 0.9f && c.r < 0.1f; };
    std::vector<std::uint8_t> px = draw();
    EXPECT_TRUE(white(pixel(px, 57, 45)));
    EXPECT_TRUE(green(pixel(px, 102, 45)));
    const int first = renderer.cachedViewRedraws();

    block.transform().setPosition(Vec3(2, 0, 0));
    marker.transform().setPosition(Vec3(-1, 1, 0));
    px = draw();
    EXPECT_TRUE(white(pixel(px, 57, 45))) << "the world as it was kept";
    EXPECT_FALSE(white(pixel(px, 91, 45)));
    EXPECT_TRUE(green(pixel(px, 74, 45))) << "the marker where it is now";
    EXPECT_FALSE(green(pixel(px, 102, 45)));
    EXPECT_EQ(renderer.cachedViewRedraws(), first);

    map.redrawWorld();
    px = draw();
    EXPECT_TRUE(white(pixel(px, 91, 45))) << "told the world changed";
    EXPECT_FALSE(white(pixel(px, 57, 45)));
    EXPECT_EQ(renderer.cachedViewRedraws(), first + 1);

    // One unit to the right, inside the margin: the kept picture moves 6 pixels left.
    map.transform().setPosition(Vec3(1, 20, 0));
    px = draw();
    EXPECT_TRUE(white(pixel(px, 82, 45)));
    EXPECT_FALSE(white(pixel(px, 94, 45)));
    EXPECT_TRUE(green(pixel(px, 68, 45)));
    EXPECT_EQ(renderer.cachedViewRedraws(), first + 1);

    block.transform().setPosition(Vec3(6, 0, 0));
    map.transform().setPosition(Vec3(5, 20, 0)); // past the margin
    px = draw();
    EXPECT_EQ(renderer.cachedViewRedraws(), first + 2);
    EXPECT_TRUE(white(pixel(px, 85, 45)));

    block.transform().setPosition(Vec3(2, 0, 0));
    map.rect = {0.5f, 0, 0.5f, 1}; // a new viewport, the right half
    px = draw();
    EXPECT_EQ(renderer.cachedViewRedraws(), first + 3);
    EXPECT_TRUE(white(pixel(px, 120 - 17, 45))) << "three units left of the middle";
}

// Red over the left half of a 4 x 4 picture, blue over the right.
TexturePtr halvesPicture(int size)
{
    auto t = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            t->setPixel(x, y, x < size / 2 ? 0xff0000ffu : 0xffff0000u);
        }
    }
    return t;
}

TEST_P(OffscreenRender, PicturesShowTheirOwnPartAndFollowTheirPixels)
{
    const TexturePtr small = halvesPicture(4);
    const TexturePtr large = halvesPicture(256); // too big for the shared atlas
    Quad2D left, right, whole;
    left.rect = {0, 0, 40, 40};
    left.texture = small;
    left.uv = {0.75f, 0, 1, 1}; // blue only, to the picture's edge
    right.rect = {100, 0, 60, 60};
    right.texture = large;
    whole.rect = {0, 50, 40, 40};
    whole.texture = small;
    Text2D label;
    label.rect = {40, 0, 60, 40};
    label.text = "Ok";
    renderer.setOverlayHook([&](DrawList2D& list) {
        list.add(left);
        list.add(label);
        list.add(right);
        list.add(whole);
    });
    std::vector<std::uint8_t> px = draw();
    for (int x : {2, 20, 37}) {
        EXPECT_GT(pixel(px, x, 20).b, 0.9f) << x;
        EXPECT_LT(pixel(px, x, 20).r, 0.1f) << x;
    }
    EXPECT_GT(pixel(px, 105, 30).r, 0.9f);
    EXPECT_GT(pixel(px, 155, 30).b, 0.9f);
    EXPECT_GT(pixel(px, 5, 70).r, 0.9f);
    EXPECT_GT(pixel(px, 35, 70).b, 0.9f);

    for (std::uint32_t& p : small->editPixels()) {
        p = 0xff00ff00u;
    }
    px = draw();
    EXPECT_GT(pixel(px, 20, 20).g, 0.9f) << "new pixels are shown";
    EXPECT_GT(pixel(px, 5, 70).g, 0.9f);
    EXPECT_GT(pixel(px, 105, 30).r, 0.9f);
}

// Runs of pixels along a row that pass is.
int runsOf(const std::vector<Color>& row, bool (*is)(const Color&))
{
    int runs = 0;
    bool in = false;
    for (const Color& c : row) {
        const bool now = is(c);
        runs += now && !in ? 1 : 0;
        in = now;
    }
    return runs;
}

TEST_P(OffscreenRender, TextLaidOutBeforeTheAtlasFillsIsDrawnFromIt)
{
    // An O on the left, then more big glyphs (off screen) than the atlas holds, then an O on
    // the right: each O keeps its hole.
    renderer.setOverlayHook([](DrawList2D& list) {
        Text2D o;
        o.rect = {0, 0, 80, 90};
        o.text = "O";
        o.size = 60;
        o.align = TextAlign::Center;
        o.color = Color{1, 0, 0, 1};
        list.add(o);
        for (int size = 200; size <= 256; size += 2) {
            Text2D big;
            big.rect = {-2000, 0, 10, 10};
            big.text = "\u2588";
            big.size = static_cast<float>(size);
            list.add(big);
        }
        o.rect.x = 80;
        o.color = Color{0, 0, 1, 1};
        list.add(o);
    });
    for (int frame = 0; frame < 2; ++frame) {
        const std::vector<std::uint8_t> px = draw();
        std::vector<Color> leftRow, rightRow;
        for (int x = 0; x < 80; ++x) {
            leftRow.push_back(pixel(px, x, height / 2));
            rightRow.push_back(pixel(px, x + 80, height / 2));
        }
        EXPECT_EQ(runsOf(leftRow, [](const Color& c) { return c.r > 0.5f; }), 2) << frame;
        EXPECT_EQ(runsOf(rightRow, [](const Color& c) { return c.b > 0.5f; }), 2) << frame;
        EXPECT_GE(renderer.stats().drawCalls, 2) << "the atlas filled up and was drawn from";
    }
}

TEST_P(OffscreenRender, GpuCopiesGoWithTheirMeshesAndTextures)
{
    GpuCache cache;
    auto kept = std::make_shared<Mesh>();
    kept->addTriangle(Vec3(0), Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, 0, -1));
    kept->markChanged();
    const unsigned keptVao = cache.mesh(kept).vao;
    std::vector<unsigned> vaos, textures;
    for (int round = 0; round < 3; ++round) { // as objects of one scene after another would
        auto mesh = std::make_shared<Mesh>();
        mesh->addTriangle(Vec3(0), Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, 0, -1));
        mesh->markChanged();
        auto texture = std::make_shared<Texture>(4, 4);
        vaos.push_back(cache.mesh(mesh).vao);
        textures.push_back(cache.texture(texture));
        ASSERT_TRUE(glIsVertexArray(vaos.back()));
        ASSERT_TRUE(glIsTexture(textures.back()));
        cache.collect();
        EXPECT_TRUE(glIsVertexArray(vaos.back())) << "still in use";
    }
    cache.collect();
    for (std::size_t i = 0; i < vaos.size(); ++i) {
        EXPECT_FALSE(glIsVertexArray(vaos[i])) << "mesh " << i;
        EXPECT_FALSE(glIsTexture(textures[i])) << "texture " << i;
    }
    EXPECT_TRUE(glIsVertexArray(keptVao));
}

INSTANTIATE_TEST_SUITE_P(Contexts, OffscreenRender, ::testing::ValuesIn(contexts),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tf
