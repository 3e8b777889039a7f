/*
 * Builds the demo scene in an engine without a window, injects touches at points worked out from
 * the demo layout, and checks the components they should change. The fixture loads the scene and
 * runs one frame of zero length before each test body; tests then look objects up by name and
 * advance time through frame or tap. Input is static state shared between tests, so it is reset on
 * both sides of each one.
 */
#include <gtest/gtest.h>

#include "app/DemoLayout.h"
#include "app/DemoScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace tf {
namespace {

// The demo scene run headless, with pointers injected the way the window delivers them.
class DemoSceneTest : public ::testing::Test {
protected:
    DemoSceneTest()
    {
        // Static state outlives a fixture, so it is cleared before the new engine is built.
        StaticReset::resetAll();
        Input::reset();
        Input::setWindowSize(1280, 720);
        engine = std::make_unique<Engine>();
        engine->registerScene(0, "Demo", buildDemoScene);
        engine->loadScene(0);
        engine->step(0);
    }
    ~DemoSceneTest() override
    {
        // Destroyed by hand so the engine is gone before Input is reset; left to the member's own
        // destructor, it would go afterwards.
        engine.reset();
        Input::reset();
    }
    void frame() { engine->step(1.0f / 60.0f); }
    // Press and release each get a frame, so the scene sees the pointer held before it lifts.
    void tap(Vec2 at)
    {
        Input::injectTouchDown(0, at);
        frame();
        Input::injectTouchUp(0);
        frame();
    }
    template <class T> T& find(const char* name)
    {
        Ref<GameObject> o = GameObject::find(name);
        EXPECT_TRUE(o) << name;
        return *o->getComponent<T>();
    }
    // Layout rectangles are relative to the panel's corner. With a panel at x 40, a button at x 20
    // and 100 wide has its centre at 40 + 20 + 50 = 110.
    static Vec2 centreOf(const Rect2D& inPanel)
    {
        return Vec2(demo::panel.x + inPanel.x + inPanel.w / 2,
                    demo::panel.y + inPanel.y + inPanel.h / 2);
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(DemoSceneTest, ClickingTheButtonChangesTheText)
{
    Text& status = find<Text>("Status");
    EXPECT_EQ(status.text, "Not pressed yet");
    tap(centreOf(demo::button));
    EXPECT_EQ(status.text, "Pressed 1 time");
    tap(centreOf(demo::button));
    EXPECT_EQ(status.text, "Pressed 2 times");
    // A tap beside the button does nothing.
    tap(Vec2(demo::panel.x + demo::panel.w + 100, 300));
    EXPECT_EQ(status.text, "Pressed 2 times");
}

TEST_F(DemoSceneTest, TheSliderSetsTheMusicVolume)
{
    AudioSource& music = find<AudioSource>("Music");
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume(), 0.5f);
    const Rect2D& s = demo::slider;
    // A quarter of the way along the track, away from the starting volume of 0.5, so a slider that
    // ignores the touch is noticed.
    tap(Vec2(demo::panel.x + s.x + s.w * 0.25f, demo::panel.y + s.y + s.h / 2));
    EXPECT_NEAR(find<Slider>("Music Slider").value(), 0.25f, 0.01f);
    EXPECT_NEAR(music.volume(), 0.25f, 0.01f);
    EXPECT_EQ(find<Text>("Volume Label").text, "Music volume 25 %");
}

TEST_F(DemoSceneTest, TwoCamerasShareTheScreenAndTheMapLeavesTheSnowOut)
{
    const auto cams = RenderWorld::current().camerasByDepth();
    ASSERT_EQ(cams.size(), 2u);
    EXPECT_EQ(cams[0], Camera::main());
    const ParticleSystem& snow = find<ParticleSystem>("Snowfall");
    // Particles only run where drawn frames show them.
    RenderWorld::current().markDrawn();
    // One frame of 1/60 s is too short to emit a hundred flakes at an ordinary rate, so the count
    // below shows the snow was filled in beforehand.
    frame();
    EXPECT_GT(snow.particleCount(), 100u) << "the snow starts already falling";
    EXPECT_TRUE(cams[0]->draws(snow.layerBit()));
    EXPECT_FALSE(cams[1]->draws(snow.layerBit()));
}

} // namespace
} // namespace tf
