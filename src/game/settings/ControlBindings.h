#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL_keycode.h>

#include "platform/core/StaticReset.h"
#include "platform/input/Gamepad.h"

namespace game {

// One rebindable action of the battle: its Input action name, the label the controls screen
// shows and its default keys and pad button.
struct ControlAction {
    const char* action;
    const char* label;
    SDL_Keycode key;
    SDL_Keycode altKey;
    tf::PadButton pad;
};

// Where a binding sits: the two keys and the pad button of an action.
enum class BindingSlot { Key, AltKey, Pad };

// What one action is bound to; SDLK_UNKNOWN and PadButton::Count stand for nothing.
struct ControlBinding {
    SDL_Keycode key = SDLK_UNKNOWN;
    SDL_Keycode altKey = SDLK_UNKNOWN;
    tf::PadButton pad = tf::PadButton::Count;
};

// The player's keys and pad buttons for the battle's actions, kept in the store under
// "Controls.Key.<action>", "Controls.AltKey.<action>" (SDL key names, "" for none) and
// "Controls.Pad.<action>" (SDL button names), and bound into Input. An absent key is the
// default; a stored name that is no key or button is the default too, with one line on
// stderr. Two actions may share a key or button: both then act on it, and conflicts() tells
// the controls screen, which shows it. The pad's sticks always drive (left) and aim (right);
// menus are always navigated by the d-pad, the arrows and A / Enter (UiNavigator).
class ControlBindings {
public:
    static constexpr const char* flame = "Flame";
    static constexpr const char* airstrike = "Airstrike";
    static constexpr const char* turretReset = "TurretReset";

    // Every rebindable action with its defaults, in the controls screen's order.
    static const std::vector<ControlAction>& actions();

    // Reads the stored bindings and binds them into Input in place of what was there.
    static void load();
    // The current binding (the default before load); nothing bound for an unknown action.
    static ControlBinding binding(std::string_view action);
    // Rebinds one slot, stores it and binds it at once. A key for the pad slot, or a pad
    // button for a key slot, is refused (false).
    static bool setKey(std::string_view action, BindingSlot slot, SDL_Keycode key);
    static bool setPad(std::string_view action, tf::PadButton button);
    static void clear(std::string_view action, BindingSlot slot);
    // Every action back to its defaults, stored and bound.
    static void resetToDefaults();
    // The other actions bound to what this slot of action is bound to; empty when it is
    // free or bound to nothing.
    static std::vector<std::string> conflicts(std::string_view action, BindingSlot slot);
    // How the controls screen names what a slot holds: "Space", "RT", or "-".
    static std::string slotText(std::string_view action, BindingSlot slot);

    // Back to the defaults in memory (Input and the store are left alone).
    static void resetStatics();

private:
    inline static tf::StaticReset resetHook{&ControlBindings::resetStatics};
};

} // namespace game
