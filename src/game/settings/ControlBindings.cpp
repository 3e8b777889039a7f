/*
 * Keeps the player's key and pad bindings in step across three places: the list in memory, the
 * stored preferences and the input system. kActions holds the fixed actions with their defaults,
 * and current() holds the live bindings under the same indices. load goes from store to memory to
 * input; the setters change memory, then store the slot, then rebind the action. Keys and buttons
 * are stored by name, not by number.
 */
#include "game/settings/ControlBindings.h"

#include <algorithm>

#include <SDL2/SDL_keyboard.h>

#include "game/settings/SettingsKeys.h"
#include "game/settings/StoredSetting.h"
#include "platform/input/Input.h"
#include "platform/kits/KitKeyMap.h"
#include "platform/store/Prefs.h"

namespace game {

namespace {

using tf::KitKeyMap;
using tf::PadButton;
// Marks an unbound key; for pad buttons PadButton::Count does the same, being no real button.
constexpr SDL_Keycode kNone = SDLK_UNKNOWN;

// Each row gives the action's id, its label, then the default key, second key and pad button. The
// id also forms the preference names, so changing one leaves the player's stored choice behind.
// Row order sets the order in which conflicts lists labels.
const std::vector<ControlAction> kActions{
    {KitKeyMap::forward, "Drive forward", SDLK_w, SDLK_UP, PadButton::Count},
    {KitKeyMap::back, "Reverse", SDLK_s, SDLK_DOWN, PadButton::Count},
    {KitKeyMap::left, "Steer left", SDLK_a, SDLK_LEFT, PadButton::Count},
    {KitKeyMap::right, "Steer right", SDLK_d, SDLK_RIGHT, PadButton::Count},
    {KitKeyMap::turretLeft, "Turret left", SDLK_q, kNone, PadButton::Count},
    {KitKeyMap::turretRight, "Turret right", SDLK_e, kNone, PadButton::Count},
    {KitKeyMap::barrelUp, "Barrel up", SDLK_r, kNone, PadButton::Count},
    {KitKeyMap::barrelDown, "Barrel down", SDLK_f, kNone, PadButton::Count},
    {KitKeyMap::fire, "Fire", SDLK_SPACE, kNone, PadButton::RightTrigger},
    {ControlBindings::flame, "Flamethrower", SDLK_g, kNone, PadButton::LeftTrigger},
    {ControlBindings::airstrike, "Airstrike", SDLK_b, kNone, PadButton::Y},
    {KitKeyMap::view, "Change view", SDLK_v, kNone, PadButton::RightShoulder},
    {KitKeyMap::zoom, "Zoom", SDLK_z, kNone, PadButton::LeftShoulder},
    {ControlBindings::turretReset, "Turret straight", SDLK_t, kNone, PadButton::X},
    {KitKeyMap::pause, "Pause", SDLK_p, SDLK_ESCAPE, PadButton::Start},
    {KitKeyMap::help, "Key list", SDLK_F1, kNone, PadButton::Count},
};

ControlBinding defaultsOf(const ControlAction& a)
{
    return ControlBinding{a.key, a.altKey, a.pad};
}

// Built from the defaults on first use, so binding gives sensible answers even before load. Entry
// i belongs to kActions[i]; nothing may reorder or resize one without the other.
std::vector<ControlBinding>& current()
{
    static std::vector<ControlBinding> bindings = [] {
        std::vector<ControlBinding> out;
        out.reserve(kActions.size());
        for (const ControlAction& a : kActions) {
            out.push_back(defaultsOf(a));
        }
        return out;
    }();
    return bindings;
}

// Gives -1 for an unknown action; callers must test it before converting to an unsigned index.
int indexOf(std::string_view action)
{
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        if (action == kActions[i].action) {
            return int(i);
        }
    }
    return -1;
}

std::string keyName(SDL_Keycode key)
{
    // An unbound key is written as an empty name. The result is copied into a string because SDL
    // may reuse its buffer on the next call.
    return key == kNone ? "" : SDL_GetKeyName(key);
}

std::string storeKey(std::string_view action, BindingSlot slot)
{
    switch (slot) {
    case BindingSlot::Key:
        return settingsKeys::key(action);
    case BindingSlot::AltKey:
        return settingsKeys::altKey(action);
    case BindingSlot::Pad:
        return settingsKeys::padButton(action);
    }
    return "";
}

SDL_Keycode readKey(const std::string& storeKeyName, SDL_Keycode fallback)
{
    // A missing entry and an empty one differ. For Fire's main key, no entry gives Space, an empty
    // one gives no key, "F" gives the F key, and an unknown name is reported and gives Space.
    const std::optional<std::string> name = StoredSetting::readString(storeKeyName);
    if (!name) {
        return fallback;
    }
    if (name->empty()) {
        return kNone;
    }
    const SDL_Keycode key = SDL_GetKeyFromName(name->c_str());
    if (key == kNone) {
        StoredSetting::reportBad(storeKeyName, *name, "is not a key name", keyName(fallback));
        return fallback;
    }
    return key;
}

PadButton readPad(const std::string& storeKeyName, PadButton fallback)
{
    const std::optional<std::string> name = StoredSetting::readString(storeKeyName);
    if (!name) {
        return fallback;
    }
    // As with keys, an empty name means deliberately unbound, while a missing entry means the
    // default.
    if (name->empty()) {
        return PadButton::Count;
    }
    const std::optional<PadButton> button = tf::Gamepad::buttonFromName(*name);
    if (!button) {
        StoredSetting::reportBad(storeKeyName, *name, "is not a pad button name",
                                 std::string(tf::Gamepad::buttonName(fallback)));
        return fallback;
    }
    return *button;
}

void bindIntoInput(std::size_t i)
{
    // Input receives both keys and the button together, so a change to one slot hands over the
    // whole binding again.
    const ControlBinding& b = current()[i];
    tf::Input::setActionBindings(kActions[i].action, {b.key, b.altKey}, {b.pad});
}

void store(std::size_t i, BindingSlot slot)
{
    const ControlBinding& b = current()[i];
    const std::string key = storeKey(kActions[i].action, slot);
    switch (slot) {
    case BindingSlot::Key:
        tf::Prefs::setString(key, keyName(b.key));
        break;
    case BindingSlot::AltKey:
        tf::Prefs::setString(key, keyName(b.altKey));
        break;
    case BindingSlot::Pad:
        tf::Prefs::setString(key, tf::Gamepad::buttonName(b.pad));
        break;
    }
}

// What a slot holds, as one number to compare keys with keys and buttons with buttons.
int slotValue(const ControlBinding& b, BindingSlot slot)
{
    switch (slot) {
    case BindingSlot::Key:
        return b.key;
    case BindingSlot::AltKey:
        return b.altKey;
    case BindingSlot::Pad:
        // Count becomes kNone so that conflicts can test one unbound value for keys and buttons
        // alike.
        return b.pad == PadButton::Count ? kNone : int(b.pad);
    }
    return kNone;
}

} // namespace

const std::vector<ControlAction>& ControlBindings::actions()
{
    return kActions;
}

void ControlBindings::load()
{
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        const ControlAction& a = kActions[i];
        ControlBinding& b = current()[i];
        // A bad stored name only falls back in memory; the stored entry is not rewritten here.
        b.key = readKey(settingsKeys::key(a.action), a.key);
        b.altKey = readKey(settingsKeys::altKey(a.action), a.altKey);
        b.pad = readPad(settingsKeys::padButton(a.action), a.pad);
        bindIntoInput(i);
    }
}

ControlBinding ControlBindings::binding(std::string_view action)
{
    const int i = indexOf(action);
    return i < 0 ? ControlBinding{} : current()[std::size_t(i)];
}

bool ControlBindings::setKey(std::string_view action, BindingSlot slot, SDL_Keycode key)
{
    const int i = indexOf(action);
    // A key code cannot go into the pad slot; setPad serves that one.
    if (i < 0 || slot == BindingSlot::Pad) {
        return false;
    }
    // No check for duplicates is made here: two actions may share a key, and conflicts tells the
    // caller about it.
    ControlBinding& b = current()[std::size_t(i)];
    (slot == BindingSlot::Key ? b.key : b.altKey) = key;
    store(std::size_t(i), slot);
    bindIntoInput(std::size_t(i));
    return true;
}

bool ControlBindings::setPad(std::string_view action, PadButton button)
{
    const int i = indexOf(action);
    if (i < 0) {
        return false;
    }
    current()[std::size_t(i)].pad = button;
    store(std::size_t(i), BindingSlot::Pad);
    bindIntoInput(std::size_t(i));
    return true;
}

void ControlBindings::clear(std::string_view action, BindingSlot slot)
{
    if (slot == BindingSlot::Pad) {
        setPad(action, PadButton::Count);
    } else {
        // Clearing a key stores an empty name instead of removing the entry, so the default does
        // not come back at the next load. An unknown action is ignored, as the setters refuse it.
        setKey(action, slot, kNone);
    }
}

void ControlBindings::resetToDefaults()
{
    // Sixteen actions with three slots each make 48 writes, grouped in one batch. The defaults are
    // stored as explicit values, not by deleting the entries.
    tf::Prefs::batch([] {
        for (std::size_t i = 0; i < kActions.size(); ++i) {
            current()[i] = defaultsOf(kActions[i]);
            for (const BindingSlot slot :
                 {BindingSlot::Key, BindingSlot::AltKey, BindingSlot::Pad}) {
                store(i, slot);
            }
            bindIntoInput(i);
        }
    });
}

std::vector<std::string> ControlBindings::conflicts(std::string_view action, BindingSlot slot)
{
    std::vector<std::string> out;
    const int i = indexOf(action);
    if (i < 0) {
        return out;
    }
    const int value = slotValue(current()[std::size_t(i)], slot);
    // Unbound slots would all be equal to each other, so an empty slot is never reported as a
    // conflict.
    if (value == kNone) {
        return out;
    }
    const bool pad = slot == BindingSlot::Pad;
    for (std::size_t j = 0; j < kActions.size(); ++j) {
        if (int(j) == i) {
            continue;
        }
        const ControlBinding& other = current()[j];
        // A key clashes with either key slot of another action: W as Fire's second key reports
        // "Drive forward". Buttons are compared only with buttons. The action's own other slot is
        // skipped above, and an action that matches in both slots is listed once.
        const bool shared = pad ? slotValue(other, BindingSlot::Pad) == value
                                : (other.key == value || other.altKey == value);
        if (shared) {
            out.emplace_back(kActions[j].label);
        }
    }
    return out;
}

// Resets memory only: the store and the input system keep what they have until load or a setter
// runs.
void ControlBindings::resetStatics()
{
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        current()[i] = defaultsOf(kActions[i]);
    }
}

std::string ControlBindings::slotText(std::string_view action, BindingSlot slot)
{
    // An unknown action yields a default-made binding here, not an error.
    const ControlBinding b = binding(action);
    switch (slot) {
    case BindingSlot::Key:
        return b.key == kNone ? "-" : keyName(b.key);
    case BindingSlot::AltKey:
        return b.altKey == kNone ? "-" : keyName(b.altKey);
    case BindingSlot::Pad:
        return b.pad == PadButton::Count ? "-" : std::string(tf::Gamepad::buttonLabel(b.pad));
    }
    return "-";
}

} // namespace game
