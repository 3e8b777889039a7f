#include "platform/kits/KitKeyMap.h"

#include <algorithm>

#include <SDL2/SDL_keycode.h>

#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"

namespace tf {

namespace {

struct Binding {
    const char* action;
    SDL_Keycode key;
};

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
    const float keys = (Input::getAction(positive) ? 1.0f : 0.0f) -
                       (Input::getAction(negative) ? 1.0f : 0.0f);
    return std::clamp(keys + stick, -1.0f, 1.0f);
}

} // namespace

void KitKeyMap::install()
{
    const Binding* fresh = nullptr; // the last default bound here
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

std::vector<std::string> KitKeyMap::helpLines()
{
    return {
        "W A S D / arrows   drive and steer",
        "Q / E or mouse drag   turn the turret",
        "R / F   raise / lower the barrel",
        "Space   fire",
        "V   change view",
        "Z   zoom",
        "Wheel / Ctrl+drag   zoom the gun sight",
        "P   pause",
        "F1   show / hide this help",
    };
}

} // namespace tf
