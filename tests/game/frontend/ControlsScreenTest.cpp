/*
 * Drives the settings panel and the controls screen through button taps, injected keys and a
 * virtual pad, then compares the labels on screen with the stored preferences and the live
 * settings. Rebinding takes two steps: a tap on a slot starts a wait, and the next key or pad
 * button ends it. The screen opens on its first page, so the tests turn to the page they need
 * before they tap its slots.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/frontend/ControlsScreen.h"
#include "game/frontend/MenuFixture.h"
#include "game/settings/GameSettings.h"
#include "platform/input/Input.h"
#include "platform/kits/KitKeyMap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/VirtualPad.h"

namespace game::test {
namespace {

// The menu's settings panel, and the controls screen behind it.
class ControlsScreenTest : public MenuFixture {
protected:
    // The visit is stored before the menu opens, as a first visit would bring up the daily gift.
    // The taps use EXPECT because ASSERT returns without a value, which a function returning a
    // reference cannot do.
    ControlsScreen& openControls()
    {
        visitedToday();
        open();
        EXPECT_TRUE(tap("SettingsButton"));
        EXPECT_TRUE(tap("ControlsButton"));
        frames(1);
        return *findAny("ControlsPanel")->getComponent<ControlsScreen>();
    }
    // Press and release each get a frame of their own, so the screen sees the key go down before
    // it comes up, and no key is still held when the next one is sent.
    void key(SDL_Keycode k)
    {
        tf::Input::injectKeyDown(k);
        frames(1);
        tf::Input::injectKeyUp(k);
        frames(1);
    }
    // The words on a slot or switch.
    static std::string textOf(const std::string& button)
    {
        return findAny(button)->getComponentInChildren<tf::Text>(true)->text;
    }
};

TEST_F(ControlsScreenTest, ASlotTakesTheNextKeyStoresItAndShowsAClash)
{
    ControlsScreen& screen = openControls();
    EXPECT_TRUE(shown("ControlsPanel"));
    EXPECT_FALSE(shown("SettingPanel"));
    ASSERT_TRUE(tap("PageNext"));
    ASSERT_EQ(screen.page(), 1);

    // Slot 0 is stored as Controls.Key.Fire, slot 1 as Controls.AltKey.Fire and slot 2, the pad's,
    // as Controls.Pad.Fire. capturing() is 0 or more while a slot waits and negative otherwise.
    ASSERT_TRUE(tap("FireSlot0"));
    EXPECT_GE(screen.capturing(), 0);
    EXPECT_EQ(textOf("FireSlot0"), "PRESS A KEY");
    key(SDLK_RETURN);
    EXPECT_LT(screen.capturing(), 0);
    EXPECT_EQ(tf::Prefs::getString("Controls.Key.Fire"), "Return");
    EXPECT_EQ(textOf("FireSlot0"), "Return");

    // V is the view key already: both keep it, both slots say so.
    ASSERT_TRUE(tap("FireSlot1"));
    key(SDLK_v);
    EXPECT_EQ(textOf("FireSlot1"), "! V");
    EXPECT_EQ(textOf("ViewSlot0"), "! V");
    EXPECT_EQ(screen.notice->text, "V IS BOUND TO FIRE AND CHANGE VIEW");
    // Checks the live bindings behind the labels: a clash is only reported, and V still works for
    // the view.
    const std::vector<SDL_Keycode> view = tf::Input::actionKeys(tf::KitKeyMap::view);
    EXPECT_NE(std::find(view.begin(), view.end(), SDLK_v), view.end());

    // Escape gives up and leaves the slot as it was; Backspace empties it.
    ASSERT_TRUE(tap("FireSlot1"));
    key(SDLK_ESCAPE);
    EXPECT_EQ(textOf("FireSlot1"), "! V");
    ASSERT_TRUE(tap("FireSlot1"));
    key(SDLK_BACKSPACE);
    EXPECT_EQ(textOf("FireSlot1"), "-");
    EXPECT_EQ(tf::Prefs::getString("Controls.AltKey.Fire"), "");
    // Emptying the slot leaves V with one action, so the clash notice goes as well.
    EXPECT_EQ(screen.notice->text, "");

    ASSERT_TRUE(tap("ResetControls"));
    EXPECT_EQ(textOf("FireSlot0"), "Space");
    EXPECT_EQ(tf::Prefs::getString("Controls.Key.Fire"), "Space");
}

TEST_F(ControlsScreenTest, APadSlotTakesThePadsNextButtonAndTheWaitEndsByItself)
{
    tf::test::VirtualPad pad;
    ControlsScreen& screen = openControls();
    tap("PageNext");
    ASSERT_TRUE(tap("FireSlot2"));
    EXPECT_EQ(textOf("FireSlot2"), "PRESS A BUTTON");
    pad.setButton(tf::PadButton::B, true); // B binds here; it does not leave the screen
    frames(2);
    pad.setButton(tf::PadButton::B, false);
    frames(1);
    EXPECT_EQ(tf::Prefs::getString("Controls.Pad.Fire"), "b");
    EXPECT_TRUE(shown("ControlsPanel"));

    // No button is pressed this time. Once captureSeconds have passed the wait ends, and the slot
    // keeps the B bound before.
    ASSERT_TRUE(tap("FireSlot2"));
    run(ControlsScreen::captureSeconds + 0.5f);
    EXPECT_LT(screen.capturing(), 0);
    EXPECT_EQ(textOf("FireSlot2"), "B");
}

TEST_F(ControlsScreenTest, TheTouchPageStepsItsSettingsWithinTheirRanges)
{
    openControls();
    tap("PagePrevious"); // wraps round to the last page
    ASSERT_TRUE(shown("TouchPage"));
    ASSERT_TRUE(tap("LeftHandedSwitch"));
    EXPECT_TRUE(GameSettings::values().leftHanded);
    // More taps than the range may need: the scale has to stop at its minimum, stored as 80,
    // however often the button is tapped.
    for (int i = 0; i < 5; ++i) {
        tap("HudScaleLess");
    }
    EXPECT_EQ(GameSettings::values().hudScale, GameSettings::minHudScale);
    EXPECT_EQ(tf::Prefs::getInt("Settings.HudScale"), 80);
    tap("DeadZoneMore");
    EXPECT_EQ(GameSettings::values().padDeadZone, 25);
    tap("ResetControls");
    EXPECT_FALSE(GameSettings::values().leftHanded);
    EXPECT_EQ(GameSettings::values().hudScale, 100);
    ASSERT_TRUE(tap("ControlsBack"));
    EXPECT_TRUE(shown("SettingPanel"));
}

TEST_F(ControlsScreenTest, TheSettingsRowsStoreAndApplyAtOnce)
{
    visitedToday();
    open();
    tap("SettingsButton");
    ASSERT_TRUE(tap("QualityLOW"));
    EXPECT_EQ(tf::Prefs::getInt("GraphicsQuality"), 0);
    ASSERT_TRUE(tap("FrameRateMAX"));
    EXPECT_EQ(tf::Application::frameRateCap(), 0);
    // The saver takes precedence over the frame rate just chosen: the cap goes from 0 to 30 at
    // once.
    ASSERT_TRUE(tap("BatterySaverSwitch"));
    EXPECT_EQ(tf::Application::frameRateCap(), 30);
    EXPECT_FALSE(tap("QualityHIGH")) << "the saver's overrides are greyed out";
    ASSERT_TRUE(tap("CameraShakeSwitch"));
    EXPECT_EQ(tf::Prefs::getInt("Settings.CameraShake"), 0);
    EXPECT_EQ(textOf("CameraShakeSwitch"), "OFF");
}

} // namespace
} // namespace game::test
