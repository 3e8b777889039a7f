/*
 * Checks how control bindings travel between the store, ControlBindings and the input system.
 * load() reads the stored names, falls back to defaults and binds the actions in tf::Input;
 * setKey, setPad and clear change a slot, store it and bind it at once. The tests look at both
 * ends: the text in tf::Prefs and the keys or buttons that tf::Input holds for an action. Because
 * ControlBindings keeps static state, a next run is imitated by resetting it and loading again
 * from the same store.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/settings/ControlBindings.h"
#include "game/settings/SettingsKeys.h"
#include "platform/input/Input.h"
#include "platform/kits/KitKeyMap.h"
#include "platform/store/Prefs.h"
#include "support/EngineFixture.h"

namespace game::test {
namespace {

using tf::PadButton;

class ControlBindingsTest : public tf::test::EngineFixture {
protected:
    ControlBindingsTest() { tf::Prefs::installInMemory(); }

    // Asks tf::Input rather than ControlBindings, so a true result means the binding has reached
    // the place where input is looked up.
    static bool bound(const char* action, SDL_Keycode key)
    {
        const std::vector<SDL_Keycode> keys = tf::Input::actionKeys(action);
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
    static bool bound(const char* action, PadButton button)
    {
        const std::vector<PadButton> buttons = tf::Input::actionButtons(action);
        return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
    }
};

TEST_F(ControlBindingsTest, AFreshStoreBindsTheDefaultsAndWritesNothing)
{
    ControlBindings::load();
    struct Case {
        const char* action;
        SDL_Keycode key;
        PadButton pad;
    };
    // One main key and one pad button for each of these actions; second keys such as Escape for
    // pause are checked after the loop.
    const Case cases[] = {
        {tf::KitKeyMap::fire, SDLK_SPACE, PadButton::RightTrigger},
        {ControlBindings::flame, SDLK_g, PadButton::LeftTrigger},
        {ControlBindings::airstrike, SDLK_b, PadButton::Y},
        {tf::KitKeyMap::view, SDLK_v, PadButton::RightShoulder},
        {tf::KitKeyMap::zoom, SDLK_z, PadButton::LeftShoulder},
        {ControlBindings::turretReset, SDLK_t, PadButton::X},
        {tf::KitKeyMap::pause, SDLK_p, PadButton::Start},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(bound(c.action, c.key)) << c.action;
        EXPECT_TRUE(bound(c.action, c.pad)) << c.action;
    }
    EXPECT_TRUE(bound(tf::KitKeyMap::forward, SDLK_w));
    EXPECT_TRUE(bound(tf::KitKeyMap::forward, SDLK_UP));
    EXPECT_TRUE(bound(tf::KitKeyMap::pause, SDLK_ESCAPE));
    // Defaults are bound without being stored, so a store without these keys still means that the
    // player has changed nothing. The default set must also be free of clashes within its main
    // keys and pad buttons.
    for (const ControlAction& a : ControlBindings::actions()) {
        EXPECT_FALSE(tf::Prefs::hasKey(settingsKeys::key(a.action))) << a.action;
        EXPECT_TRUE(ControlBindings::conflicts(a.action, BindingSlot::Key).empty()) << a.action;
        EXPECT_TRUE(ControlBindings::conflicts(a.action, BindingSlot::Pad).empty()) << a.action;
    }
}

TEST_F(ControlBindingsTest, ARebindingIsStoredUnderItsKeyAndComesBackNextRun)
{
    ControlBindings::load();
    ASSERT_TRUE(ControlBindings::setKey(tf::KitKeyMap::fire, BindingSlot::Key, SDLK_RETURN));
    ASSERT_TRUE(ControlBindings::setKey(tf::KitKeyMap::fire, BindingSlot::AltKey, SDLK_LCTRL));
    ASSERT_TRUE(ControlBindings::setPad(tf::KitKeyMap::fire, PadButton::A));
    ControlBindings::clear(tf::KitKeyMap::zoom, BindingSlot::Pad);
    // The pad slot takes a button, so a key offered for it is refused with false and the A button
    // set above stays.
    EXPECT_FALSE(ControlBindings::setKey(tf::KitKeyMap::fire, BindingSlot::Pad, SDLK_x));
    // Bindings are stored as SDL's names, not as numbers: "Return" for the key and "a" for the
    // button. On screen, slotText shows that same button as "A".
    EXPECT_EQ(tf::Prefs::getString("Controls.Key.Fire"), "Return");
    EXPECT_EQ(tf::Prefs::getString("Controls.AltKey.Fire"), "Left Ctrl");
    EXPECT_EQ(tf::Prefs::getString("Controls.Pad.Fire"), "a");
    EXPECT_EQ(tf::Prefs::getString("Controls.Pad.Zoom"), "");
    EXPECT_TRUE(bound(tf::KitKeyMap::fire, SDLK_RETURN));
    EXPECT_FALSE(bound(tf::KitKeyMap::fire, SDLK_SPACE)) << "bound at once, in place of the old";

    // The next run: fresh memory and input, the same store.
    ControlBindings::resetStatics();
    // With the input table emptied as well, whatever is bound after load() can only have come from
    // the store.
    tf::Input::reset();
    ControlBindings::load();
    EXPECT_TRUE(bound(tf::KitKeyMap::fire, SDLK_RETURN));
    EXPECT_TRUE(bound(tf::KitKeyMap::fire, SDLK_LCTRL));
    EXPECT_TRUE(bound(tf::KitKeyMap::fire, PadButton::A));
    EXPECT_FALSE(bound(tf::KitKeyMap::fire, PadButton::RightTrigger));
    EXPECT_TRUE(tf::Input::actionButtons(tf::KitKeyMap::zoom).empty());
    // The action itself must remain known with no button, which tells a cleared slot from an
    // action that was never bound.
    EXPECT_TRUE(tf::Input::hasAction(tf::KitKeyMap::zoom)) << "cleared, not back to a default";
    EXPECT_EQ(ControlBindings::slotText(tf::KitKeyMap::fire, BindingSlot::Pad), "A");
    EXPECT_EQ(ControlBindings::slotText(tf::KitKeyMap::zoom, BindingSlot::Pad), "-");

    // Unlike a first load, this writes the defaults out: the cleared zoom button is stored again
    // as "leftshoulder".
    ControlBindings::resetToDefaults();
    EXPECT_TRUE(bound(tf::KitKeyMap::fire, SDLK_SPACE));
    EXPECT_EQ(tf::Prefs::getString("Controls.Pad.Zoom"), "leftshoulder");
    ControlBindings::resetStatics();
    ControlBindings::load();
    EXPECT_TRUE(bound(tf::KitKeyMap::fire, PadButton::RightTrigger));
}

TEST_F(ControlBindingsTest, ASharedKeyOrButtonIsKeptOnBothActionsAndReportedAsAConflict)
{
    ControlBindings::load();
    // Space is already Fire's main key and now becomes the second key of the view action, so the
    // clash runs across two different slots.
    ControlBindings::setKey(tf::KitKeyMap::view, BindingSlot::AltKey, SDLK_SPACE);
    ControlBindings::setPad(tf::KitKeyMap::zoom, PadButton::RightTrigger);
    // A conflict names the other action by its label for the player, and it is reported from
    // either side.
    EXPECT_EQ(ControlBindings::conflicts(tf::KitKeyMap::fire, BindingSlot::Key),
              std::vector<std::string>{"Change view"});
    EXPECT_EQ(ControlBindings::conflicts(tf::KitKeyMap::view, BindingSlot::AltKey),
              std::vector<std::string>{"Fire"});
    EXPECT_EQ(ControlBindings::conflicts(tf::KitKeyMap::fire, BindingSlot::Pad),
              std::vector<std::string>{"Zoom"});
    // Conflicts belong to a slot, not to the whole action: the view's main key V is shared with
    // nobody.
    EXPECT_TRUE(ControlBindings::conflicts(tf::KitKeyMap::view, BindingSlot::Key).empty());
    EXPECT_TRUE(bound(tf::KitKeyMap::fire, SDLK_SPACE)) << "neither side is dropped";
    EXPECT_TRUE(bound(tf::KitKeyMap::view, SDLK_SPACE));
}

TEST_F(ControlBindingsTest, AStoredNameThatIsNoKeyOrButtonFallsBackToTheDefaultWithOneLine)
{
    tf::Prefs::setString("Controls.Key.Fire", "Hyperspace");
    // A number where a name is expected counts as a bad value too, just like an unknown name.
    tf::Prefs::setInt("Controls.AltKey.Fire", 7);
    tf::Prefs::setString("Controls.Pad.Fire", "turbo");
    tf::Prefs::setString("Controls.Key.Zoom", "X");
    // The capture has to start before load(), which is where the lines are written.
    testing::internal::CaptureStderr();
    ControlBindings::load();
    ControlBindings::load(); // said once, not at every load
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(bound(tf::KitKeyMap::fire, SDLK_SPACE));
    EXPECT_TRUE(bound(tf::KitKeyMap::fire, PadButton::RightTrigger));
    EXPECT_TRUE(bound(tf::KitKeyMap::zoom, SDLK_x)) << "a good value next to bad ones is used";
    for (const char* key : {"Controls.Key.Fire", "Controls.AltKey.Fire", "Controls.Pad.Fire"}) {
        const std::string quoted = std::string("\"") + key + "\"";
        // The quotes make the match exact, and the second search starts one character further on,
        // so it finds only a repeat.
        const std::size_t first = err.find(quoted);
        EXPECT_NE(first, std::string::npos) << key;
        EXPECT_EQ(err.find(quoted, first + 1), std::string::npos) << key << " said twice";
    }
    // Three bad values over two loads give three lines; the good zoom key adds none.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
    EXPECT_EQ(tf::Prefs::getString("Controls.Key.Fire"), "Hyperspace") << "kept until rebound";
}

} // namespace
} // namespace game::test
