/*
 * Polls SDL game controllers once a frame and merges them into one static State, which the query
 * functions then read without asking SDL again, apart from the pad's name. A frame clears the
 * unplug flag, starts SDL's controller subsystem on first use, refreshes SDL, drops lost pads,
 * opens new ones and finally rebuilds axes and button masks. That order matters: dropping a pad
 * forces the scan for new ones, and the masks are read only from pads still open. Press and
 * release edges come from comparing the new held mask with the previous one. Rumble goes the other
 * way, straight from the caller to the open pads.
 */
#include "platform/input/Gamepad.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/core/EngineLog.h"

namespace tf {

namespace {

// Sizes the name table; with 17 buttons, one bit each fits in the 32-bit masks.
constexpr int kButtons = static_cast<int>(PadButton::Count);
constexpr int kAxes = static_cast<int>(PadAxis::Count);
// A trigger counts as pressed past half way and as let go again under 0.4, so a finger
// resting near the point does not chatter.
constexpr float kTriggerDown = 0.5f;
constexpr float kTriggerUp = 0.4f;
constexpr float kAxisScale = 1.0f / 32767.0f;

// A button's two names: store is the fixed text that buttonFromName matches, label is only for
// showing.
struct Names {
    const char* store;
    const char* label;
};
// Indexed by PadButton, so the rows must stay in the order of the enum.
constexpr std::array<Names, kButtons> kNames{{
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"guide", "Guide"},
    {"start", "Start"},
    {"leftstick", "L3"},
    {"rightstick", "R3"},
    {"leftshoulder", "LB"},
    {"rightshoulder", "RB"},
    {"dpup", "D-pad up"},
    {"dpdown", "D-pad down"},
    {"dpleft", "D-pad left"},
    {"dpright", "D-pad right"},
    {"lefttrigger", "LT"},
    {"righttrigger", "RT"},
}};

struct Pad {
    SDL_GameController* controller;
    SDL_JoystickID id;
};

struct State {
    bool initTried = false;
    bool available = false;
    std::vector<Pad> pads;
    // Joystick count at the last scan for new pads; -1 matches no real count and so forces a scan.
    int joystickCount = -1;
    // One bit per PadButton, merged over the open pads; pressed and released hold only this
    // frame's changes.
    std::uint32_t held = 0;
    std::uint32_t pressed = 0;
    std::uint32_t released = 0;
    // Merged raw values, before any dead zone, so a new dead zone takes effect at the next query.
    std::array<float, kAxes> axes{};
    bool disconnected = false;
    float deadZone = Gamepad::defaultDeadZone;
    bool rumbleOn = true;
};

State& state()
{
    static State s;
    return s;
}

constexpr std::uint32_t bit(PadButton b)
{
    return 1u << static_cast<unsigned>(b);
}

// Tries SDL once only: a failure is logged a single time and later calls just return false.
bool init(State& s)
{
    if (!s.initTried) {
        s.initTried = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            EngineLog::write(std::string("[input] no game pads: ") + SDL_GetError());
        } else {
            // The pads are polled each frame; queued events would only pile up where nothing
            // drains them (headless runs).
            SDL_JoystickEventState(SDL_IGNORE);
            SDL_GameControllerEventState(SDL_IGNORE);
            s.available = true;
        }
    }
    return s.available;
}

bool isOpen(const State& s, SDL_JoystickID id)
{
    return std::any_of(s.pads.begin(), s.pads.end(), [id](const Pad& p) { return p.id == id; });
}

void dropUnplugged(State& s)
{
    // Walks backwards so that erasing a pad does not shift those still to be checked.
    for (std::size_t i = s.pads.size(); i-- > 0;) {
        if (!SDL_GameControllerGetAttached(s.pads[i].controller)) {
            EngineLog::write(std::string("[input] pad unplugged: ") +
                             SDL_GameControllerName(s.pads[i].controller));
            SDL_GameControllerClose(s.pads[i].controller);
            s.pads.erase(s.pads.begin() + static_cast<std::ptrdiff_t>(i));
            s.disconnected = true;
            s.joystickCount = -1; // another pad may have come in the same frame
        }
    }
}

// Opens pads not open yet. The device list is walked only when the joystick count has changed,
// which keeps the usual frame cheap.
void openNew(State& s)
{
    const int n = SDL_NumJoysticks();
    if (n == s.joystickCount) {
        return;
    }
    s.joystickCount = n;
    for (int i = 0; i < n; ++i) {
        // A changed count says nothing about which device is new, so pads already open are
        // recognised by instance id; the device index i can shift as devices come and go.
        if (!SDL_IsGameController(i) || isOpen(s, SDL_JoystickGetDeviceInstanceID(i))) {
            continue;
        }
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
            s.pads.push_back(Pad{c, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))});
            const char* name = SDL_GameControllerName(c);
            EngineLog::write(std::string("[input] pad connected: ") + (name ? name : "unnamed"));
        }
    }
}

float readAxis(SDL_GameController* c, PadAxis a)
{
    const auto sdl = static_cast<SDL_GameControllerAxis>(a);
    // SDL's range is -32768 to 32767, so the lowest value scales to just below -1 and needs the
    // clamp.
    return std::clamp(SDL_GameControllerGetAxis(c, sdl) * kAxisScale, -1.0f, 1.0f);
}

// Builds the new masks from nothing, so a button held on a pad that was just dropped shows up as
// released. The casts to SDL's enums rely on PadButton and PadAxis numbering their entries as SDL
// does.
void readState(State& s)
{
    const std::uint32_t before = s.held;
    std::uint32_t held = 0;
    std::array<float, kAxes> axes{};
    for (const Pad& p : s.pads) {
        // Stops before the triggers, which SDL reports as axes; they become buttons further down.
        for (int b = 0; b < static_cast<int>(PadButton::LeftTrigger); ++b) {
            if (SDL_GameControllerGetButton(p.controller,
                                            static_cast<SDL_GameControllerButton>(b))) {
                held |= 1u << static_cast<unsigned>(b);
            }
        }
        for (int a = 0; a < kAxes; ++a) {
            const float v = readAxis(p.controller, static_cast<PadAxis>(a));
            // Each axis is chosen by itself, so x and y of a stick may come from different pads.
            // On a tie the earlier pad stays.
            if (std::abs(v) > std::abs(axes[std::size_t(a)])) {
                axes[std::size_t(a)] = v;
            }
        }
    }
    for (const auto& [axis, button] : {std::pair{PadAxis::LeftTrigger, PadButton::LeftTrigger},
                                       std::pair{PadAxis::RightTrigger, PadButton::RightTrigger}}) {
        const float v = axes[std::size_t(axis)];
        const bool was = (before & bit(button)) != 0;
        // A pull of 0.45 keeps a held trigger held but does not press one that was up.
        if (v >= kTriggerDown || (was && v >= kTriggerUp)) {
            held |= bit(button);
        }
    }
    s.axes = axes;
    s.held = held;
    // With A held before (1) and A and B held now (3), pressed is 2 and released is 0. A second
    // pad pressing A while the first holds it makes no new edge.
    s.pressed = held & ~before;
    s.released = before & ~held;
}

// Radial dead zone: inside it nothing, outside it rescaled to start from 0.
Vec2 shaped(Vec2 raw, float zone)
{
    const float m = glm::length(raw);
    // The test against 0 avoids dividing by a zero length when the dead zone is 0.
    if (m <= zone || m <= 0) {
        return Vec2(0);
    }
    // With a zone of 0.2, a length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. The cap keeps
    // diagonals, whose raw length can pass 1, on the unit circle.
    const float scaled = std::min((m - zone) / (1 - zone), 1.0f);
    return raw * (scaled / m);
}

} // namespace

void Gamepad::beginFrame()
{
    State& s = state();
    // Cleared before the early return, so the flag does not outlive its frame even when polling is
    // off.
    s.disconnected = false;
    if (!polling_ || !init(s)) {
        return;
    }
    // With controller events ignored, SDL refreshes pad state only when asked, so this must come
    // before the reads.
    SDL_GameControllerUpdate();
    dropUnplugged(s);
    openNew(s);
    readState(s);
}

// Leaves initTried and available alone, so SDL's subsystem is not started a second time. The
// polling switch also keeps its setting.
void Gamepad::reset()
{
    State& s = state();
    for (const Pad& p : s.pads) {
        SDL_GameControllerClose(p.controller);
    }
    s.pads.clear();
    s.joystickCount = -1;
    s.held = s.pressed = s.released = 0;
    s.axes = {};
    s.disconnected = false;
    s.deadZone = defaultDeadZone;
    s.rumbleOn = true;
}

int Gamepad::count()
{
    return static_cast<int>(state().pads.size());
}

std::string Gamepad::name()
{
    const State& s = state();
    const char* n = s.pads.empty() ? nullptr : SDL_GameControllerName(s.pads.front().controller);
    return n ? n : "";
}

bool Gamepad::disconnectedThisFrame()
{
    return state().disconnected;
}

// Stick axes go through the whole stick, because the dead zone depends on both axes together.
// Triggers have no dead zone, only a floor at 0.
float Gamepad::axis(PadAxis a)
{
    const State& s = state();
    switch (a) {
    case PadAxis::LeftX:
        return leftStick().x;
    case PadAxis::LeftY:
        return leftStick().y;
    case PadAxis::RightX:
        return rightStick().x;
    case PadAxis::RightY:
        return rightStick().y;
    default:
        return std::max(s.axes[std::size_t(a)], 0.0f);
    }
}

Vec2 Gamepad::leftStick()
{
    const State& s = state();
    return shaped(Vec2(s.axes[0], s.axes[1]), s.deadZone);
}

Vec2 Gamepad::rightStick()
{
    const State& s = state();
    return shaped(Vec2(s.axes[2], s.axes[3]), s.deadZone);
}

bool Gamepad::button(PadButton b)
{
    // Count is no button and answers false.
    return b != PadButton::Count && (state().held & bit(b)) != 0;
}

bool Gamepad::buttonDown(PadButton b)
{
    return b != PadButton::Count && (state().pressed & bit(b)) != 0;
}

bool Gamepad::buttonUp(PadButton b)
{
    return b != PadButton::Count && (state().released & bit(b)) != 0;
}

bool Gamepad::anyButtonDown()
{
    return state().pressed != 0;
}

float Gamepad::deadZone()
{
    return state().deadZone;
}

void Gamepad::setDeadZone(float zone)
{
    // The upper limit keeps the divisor 1 - zone in shaped() at 0.1 or more.
    state().deadZone = std::clamp(zone, 0.0f, 0.9f);
}

bool Gamepad::rumble(float low, float high, float seconds)
{
    State& s = state();
    if (!s.rumbleOn) {
        return false;
    }
    const auto strength = [](float v) {
        // Strengths outside 0..1 are clamped before scaling; 0.5 gives 32767 of 65535.
        return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 0xffff);
    };
    // Capped at ten seconds, which is 10000 ms.
    const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0f, 10.0f) * 1000);
    bool any = false;
    for (const Pad& p : s.pads) {
        // The loop does not stop at the first success, so each capable pad rumbles.
        if (SDL_GameControllerHasRumble(p.controller) &&
            SDL_GameControllerRumble(p.controller, strength(low), strength(high), ms) == 0) {
            any = true;
        }
    }
    return any;
}

bool Gamepad::rumbleEnabled()
{
    return state().rumbleOn;
}

void Gamepad::setRumbleEnabled(bool on)
{
    State& s = state();
    // Zero strength stops a rumble already running; blocking new ones alone would let it play out.
    if (s.rumbleOn && !on) {
        for (const Pad& p : s.pads) {
            SDL_GameControllerRumble(p.controller, 0, 0, 0);
        }
    }
    s.rumbleOn = on;
}

std::string_view Gamepad::buttonName(PadButton b)
{
    return b == PadButton::Count ? "" : kNames[std::size_t(b)].store;
}

// Matches exactly, case included: "a" is found, "A" is not.
std::optional<PadButton> Gamepad::buttonFromName(std::string_view name)
{
    for (int b = 0; b < kButtons; ++b) {
        if (name == kNames[std::size_t(b)].store) {
            return static_cast<PadButton>(b);
        }
    }
    return std::nullopt;
}

std::string_view Gamepad::buttonLabel(PadButton b)
{
    return b == PadButton::Count ? "" : kNames[std::size_t(b)].label;
}

} // namespace tf
