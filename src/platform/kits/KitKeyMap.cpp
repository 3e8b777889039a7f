/*
 * Binds default keys to named Input actions and reads them back, as axes for driving and aiming
 * and as text for the help card. The readers ask Input for whatever is bound at that moment, so
 * keys chosen by the game drive the tank and appear in the help just as the defaults do. No state
 * is kept here; install should run before the axes and help lines are used, since unbound actions
 * give no keys.
 */
#include "platform/kits/KitKeyMap.h"

#include <algorithm>

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>

#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"

namespace tf {

namespace {

struct Binding {
    const char* action;
    SDL_Keycode key;
};

// Rows of one action have to stay next to each other, because install recognises a further key by
// the action of the row it bound last.
constexpr Binding defaults[] = {
    {KitKeyMap::forward, SDLK_w},    {KitKeyMap::forward, SDLK_UP},
    {KitKeyMap::back, SDLK_s},       {KitKeyMap::back, SDLK_DOWN},
    {KitKeyMap::left, SDLK_a},       {KitKeyMap::left, SDLK_LEFT},
    {KitKeyMap::right, SDLK_d},      {KitKeyMap::right, SDLK_RIGHT},
    {KitKeyMap::turretLeft, SDLK_q}, {KitKeyMap::turretRight, SDLK_e},
    {KitKeyMap::barrelUp, SDLK_r},   {KitKeyMap::barrelDown, SDLK_f},
    {KitKeyMap::fire, SDLK_SPACE},   {KitKeyMap::view, SDLK_v},
    {KitKeyMap::zoom, SDLK_z},       {KitKeyMap::pause, SDLK_p},
    {KitKeyMap::help, SDLK_F1},
};

// The keys' -1, 0 or 1 with the pad's stick added on, so either drives.
float axis(const char* positive, const char* negative, float stick)
{
    // Holding both keys cancels out to 0.
    const float keys = (Input::getAction(positive) ? 1.0f : 0.0f) -
                       (Input::getAction(negative) ? 1.0f : 0.0f);
    // A held key with the stick half pushed the same way gives 1.5, cut to 1; against the stick it
    // gives 0.5.
    return std::clamp(keys + stick, -1.0f, 1.0f);
}

} // namespace

void KitKeyMap::install()
{
    const Binding* fresh = nullptr; // the last default bound here
    // With Forward unbound, W is bound and fresh points at its row. At the Up row hasAction is
    // already true, but the action matches fresh, so Up is bound as well. The match compares
    // pointers, which works because both rows use the same KitKeyMap constant.
    for (const Binding& b : defaults) {
        // An action the game already bound keeps its keys; a new one gets all of its defaults.
        if ((!fresh || fresh->action != b.action) && Input::hasAction(b.action)) {
            continue;
        }
        fresh = &b;
        Input::bindAction(b.action, b.key);
    }
}

float KitKeyMap::throttle()
{
    // Negated because the stick's y is negative when pushed up, which has to count as forward.
    return axis(forward, back, -Gamepad::leftStick().y);
}

float KitKeyMap::steering()
{
    return axis(right, left, Gamepad::leftStick().x);
}

float KitKeyMap::turretAxis()
{
    return axis(turretRight, turretLeft, Gamepad::rightStick().x);
}

float KitKeyMap::barrelAxis()
{
    return axis(barrelUp, barrelDown, -Gamepad::rightStick().y);
}

std::string KitKeyMap::keyNames(std::string_view action)
{
    std::string out;
    for (const SDL_Keycode k : Input::actionKeys(action)) {
        out += (out.empty() ? "" : " / ") + std::string(SDL_GetKeyName(k));
    }
    return out.empty() ? "-" : out;
}

std::string KitKeyMap::helpLine(std::string_view action, std::string_view what)
{
    return keyNames(action) + "   " + std::string(what);
}

std::vector<std::string> KitKeyMap::helpLines()
{
    // The drive keys read as a set: the first key of each, then the second ones.
    std::string first;
    std::string second;
    // With the defaults, first becomes W A S D and second Up Left Down Right. A missing key leaves
    // a dash, so the two sets keep the same order of directions.
    for (const char* a : {forward, left, back, right}) {
        const std::vector<SDL_Keycode> keys = Input::actionKeys(a);
        first += (first.empty() ? "" : " ") +
                 std::string(keys.empty() ? "-" : SDL_GetKeyName(keys[0]));
        second += (second.empty() ? "" : " ") +
                  std::string(keys.size() < 2 ? "-" : SDL_GetKeyName(keys[1]));
    }
    return {
        first + " / " + second + "   drive and steer",
        keyNames(turretLeft) + ", " + keyNames(turretRight) + " or mouse drag   turn the turret",
        keyNames(barrelUp) + ", " + keyNames(barrelDown) + "   raise / lower the barrel",
        helpLine(fire, "fire"),
        helpLine(view, "change view"),
        helpLine(zoom, "zoom"),
        "Wheel / Ctrl+drag   zoom the gun sight",
        helpLine(pause, "pause"),
        helpLine(help, "show / hide this help"),
    };
}

} // namespace tf
