/*
 * Checks gamepad input through a virtual pad: plugging in and out, button edges, dead zones,
 * triggers, action bindings, rumble and names. A test changes the pad, calls frame() and then
 * reads Gamepad or Input, because pad changes are picked up at a frame boundary. No engine runs
 * here, so frames pass only when a test asks for them.
 */
#include <gtest/gtest.h>

#include "platform/core/EngineLog.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "support/VirtualPad.h"

namespace tf {
namespace {

// Pads without an engine: the test runs the frame boundaries itself.
class GamepadTest : public ::testing::Test {
protected:
    GamepadTest()
    {
        // Input is static and outlives each test, so it is reset on the way in as well as out;
        // otherwise bindings or held buttons could leak between tests.
        Input::reset();
        EngineLog::setEcho(false);
    }
    ~GamepadTest() override
    {
        Input::reset();
        // The echo switch is global too, so it is turned back on for the tests that follow.
        EngineLog::setEcho(true);
    }

    static void frame()
    {
        // The running frame is closed before the next begins, so down and up flags last exactly
        // one frame() call.
        Input::endFrame();
        Input::beginFrame();
    }
};

TEST_F(GamepadTest, APadPluggedInIsOpenedAndItsButtonsGoThroughTheirFrames)
{
    test::VirtualPad pad;
    ASSERT_TRUE(pad.plugged());
    frame();
    EXPECT_EQ(Gamepad::count(), 1);
    EXPECT_EQ(Gamepad::name(), "Treadfall test pad");

    pad.setButton(PadButton::A, true);
    frame();
    EXPECT_TRUE(Gamepad::buttonDown(PadButton::A));
    EXPECT_TRUE(Gamepad::button(PadButton::A));
    // Nothing changes on the pad here: the down flag lapses while the button stays held.
    frame();
    EXPECT_FALSE(Gamepad::buttonDown(PadButton::A));
    EXPECT_TRUE(Gamepad::button(PadButton::A));
    pad.setButton(PadButton::A, false);
    frame();
    EXPECT_TRUE(Gamepad::buttonUp(PadButton::A));
    EXPECT_FALSE(Gamepad::button(PadButton::A));
}

TEST_F(GamepadTest, SticksHaveARadialDeadZoneAndTriggersActAsButtonsWithHysteresis)
{
    test::VirtualPad pad;
    frame();
    struct Case {
        float raw;
        float read;
    };
    // Default dead zone 0.2: nothing inside it, then rescaled to reach 1 at full throw.
    for (const Case c : {Case{0.15f, 0}, Case{0.6f, 0.5f}, Case{1, 1}, Case{-0.6f, -0.5f}}) {
        // With the zone at 0.2, a raw 0.6 reads (0.6 - 0.2) / (1 - 0.2) = 0.5, and -0.6 keeps its
        // sign.
        pad.setAxis(PadAxis::LeftX, c.raw);
        frame();
        EXPECT_NEAR(Gamepad::axis(PadAxis::LeftX), c.read, 0.01f) << c.raw;
    }
    Gamepad::setDeadZone(0.5f);
    // Under the default zone 0.45 would read about 0.31; inside the wider one the whole stick is
    // exactly zero.
    pad.setAxis(PadAxis::LeftX, 0.45f);
    frame();
    EXPECT_EQ(Gamepad::leftStick(), Vec2(0));

    struct Pull {
        float value;
        bool held;
    };
    // Down past half way; held on down to 0.4; let go under it.
    for (const Pull p :
         {Pull{0.45f, false}, Pull{0.55f, true}, Pull{0.42f, true}, Pull{0.35f, false}}) {
        // The order of the pulls matters. 0.42 counts as held only because 0.55 came before it,
        // while the higher 0.45 at the start does not press the button.
        pad.setAxis(PadAxis::RightTrigger, p.value);
        frame();
        EXPECT_EQ(Gamepad::button(PadButton::RightTrigger), p.held) << p.value;
    }
}

TEST_F(GamepadTest, ActionsAnswerToTheirPadButtonsAsToTheirKeys)
{
    test::VirtualPad pad;
    Input::bindAction("Fire", SDLK_SPACE);
    // Bindings add up: the second call leaves the key in place, and either input fires the action.
    Input::bindAction("Fire", PadButton::RightTrigger);
    frame();
    pad.setButton(PadButton::RightTrigger, true);
    frame();
    EXPECT_TRUE(Input::getActionDown("Fire"));
    frame();
    EXPECT_TRUE(Input::getAction("Fire"));
    EXPECT_FALSE(Input::getActionDown("Fire"));

    // Replaces both lists at once. The trigger is still held on the pad, yet the action stops
    // without a new frame; it stays known by name.
    Input::setActionBindings("Fire", {SDLK_SPACE}, {});
    EXPECT_FALSE(Input::getAction("Fire")) << "the button no longer fires once unbound";
    EXPECT_TRUE(Input::hasAction("Fire"));
}

TEST_F(GamepadTest, UnpluggingIsSeenForOneFrameAndPluggingInAgainReopens)
{
    // Held by pointer so that it can be unplugged in mid-test, with B still down.
    auto pad = std::make_unique<test::VirtualPad>();
    pad->setButton(PadButton::B, true);
    frame();
    ASSERT_TRUE(Gamepad::button(PadButton::B));
    pad.reset();
    frame();
    EXPECT_TRUE(Gamepad::disconnectedThisFrame());
    EXPECT_EQ(Gamepad::count(), 0);
    EXPECT_FALSE(Gamepad::button(PadButton::B)) << "nothing stays held from a pad that is gone";
    frame();
    EXPECT_FALSE(Gamepad::disconnectedThisFrame());

    test::VirtualPad again;
    frame();
    EXPECT_EQ(Gamepad::count(), 1);
}

TEST_F(GamepadTest, RumbleReachesAPadThatHasItUnlessSwitchedOff)
{
    test::VirtualPad pad;
    frame();
    EXPECT_TRUE(Gamepad::rumble(0.5f, 1, 0.2f));
    EXPECT_EQ(pad.rumbles, 1);
    // A strength of 1 for the second motor arrives as the full 16-bit value.
    EXPECT_EQ(pad.lastHigh, 0xffff);
    Gamepad::setRumbleEnabled(false);
    const int before = pad.rumbles;
    EXPECT_FALSE(Gamepad::rumble(1, 1, 0.2f));
    // Allows for one extra call, as switching off may itself send a stop to the pad.
    EXPECT_LE(pad.rumbles, before + 1) << "at most the stop sent when switching off";
}

TEST_F(GamepadTest, ButtonNamesRoundTripAndUnknownNamesGiveNothing)
{
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
        const auto button = static_cast<PadButton>(b);
        // The round trip also proves the names distinct: if two buttons shared one, at least one
        // of them would come back as the other.
        EXPECT_EQ(Gamepad::buttonFromName(Gamepad::buttonName(button)), button);
    }
    EXPECT_FALSE(Gamepad::buttonFromName("turbo"));
    EXPECT_FALSE(Gamepad::buttonFromName(""));
}

} // namespace
} // namespace tf
