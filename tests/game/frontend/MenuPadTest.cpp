/*
 * Drives the menu with a virtual gamepad and checks that focus moves between the buttons, that A
 * opens the focused entry and that B returns to the main panel. The focus is read back from the
 * navigator as the name of the object holding it.
 */
#include <gtest/gtest.h>

#include "game/frontend/MenuFixture.h"
#include "platform/input/Gamepad.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiNavigator.h"
#include "support/VirtualPad.h"

namespace game::test {
namespace {

class MenuPadTest : public MenuFixture {
protected:
    // Holds the button for one frame and releases it for the next, so the same button twice in a
    // row counts as two presses.
    void press(tf::PadButton b)
    {
        pad.setButton(b, true);
        frames(1);
        pad.setButton(b, false);
        frames(1);
    }
    static std::string focusedName()
    {
        const tf::PointerReceiver* f = tf::UiNavigator::get().focused();
        return f ? f->gameObject().name() : "none";
    }

    tf::test::VirtualPad pad;
};

TEST_F(MenuPadTest, TheDpadWalksTheMainPanelAndAOpensWhatIsFocusedAndBComesBack)
{
    visitedToday();
    open();
    press(tf::PadButton::DpadDown); // shows where the focus is
    EXPECT_TRUE(tf::UiNavigator::get().focusShown());
    EXPECT_EQ(focusedName(), "PlayButton");
    press(tf::PadButton::DpadDown);
    EXPECT_EQ(focusedName(), "GarageButton");
    press(tf::PadButton::DpadDown);
    // Only the end of this route is checked, not the stops between.
    press(tf::PadButton::DpadLeft);
    press(tf::PadButton::DpadLeft);
    EXPECT_EQ(focusedName(), "SettingsButton");
    press(tf::PadButton::A);
    EXPECT_TRUE(shown("SettingPanel"));
    EXPECT_FALSE(shown("MainPanel"));
    press(tf::PadButton::B);
    EXPECT_TRUE(shown("MainPanel"));
    EXPECT_FALSE(shown("SettingPanel"));
}

} // namespace
} // namespace game::test
