#pragma once

#include <cstdint>

#include <SDL2/SDL.h>

#include "platform/input/Gamepad.h"

namespace tf::test {

// A game pad plugged in through SDL's virtual joystick driver, mapped by SDL as a standard
// controller. Set its sticks and buttons, then run a frame: Input polls it at frame start.
// Unplugged when it goes out of scope (or by unplug()). Counts the rumbles it was sent.
class VirtualPad {
public:
    VirtualPad()
    {
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_VirtualJoystickDesc d;
        SDL_zero(d);
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "Treadfall test pad";
        d.userdata = this;
        d.Rumble = [](void* self, Uint16 low, Uint16 high) {
            auto* pad = static_cast<VirtualPad*>(self);
            ++pad->rumbles;
            pad->lastLow = low;
            pad->lastHigh = high;
            return 0;
        };
        device_ = SDL_JoystickAttachVirtualEx(&d);
        // Our own handle, so the values can be set whether or not the game has opened it.
        joystick_ = device_ >= 0 ? SDL_JoystickOpen(device_) : nullptr;
        instance_ = joystick_ ? SDL_JoystickInstanceID(joystick_) : -1;
        // Triggers at rest, as a real pad's are.
        setAxis(PadAxis::LeftTrigger, 0);
        setAxis(PadAxis::RightTrigger, 0);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool plugged() const { return joystick_ != nullptr; }

    // -1..1 for sticks (y down), 0..1 for triggers.
    void setAxis(PadAxis axis, float value)
    {
        const float clamped = value < -1 ? -1 : (value > 1 ? 1 : value);
        // A trigger's joystick axis runs over the whole range, which SDL maps onto 0..1.
        const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
        const float raw = trigger ? clamped * 65535 - 32768 : clamped * 32767;
        SDL_JoystickSetVirtualAxis(joystick_, static_cast<int>(axis), static_cast<Sint16>(raw));
    }
    void setButton(PadButton button, bool down)
    {
        if (button == PadButton::LeftTrigger || button == PadButton::RightTrigger) {
            setAxis(button == PadButton::LeftTrigger ? PadAxis::LeftTrigger : PadAxis::RightTrigger,
                    down ? 1.0f : 0.0f);
            return;
        }
        SDL_JoystickSetVirtualButton(joystick_, static_cast<int>(button), down ? 1 : 0);
    }
    void unplug()
    {
        if (joystick_) {
            SDL_JoystickClose(joystick_);
            joystick_ = nullptr;
            SDL_JoystickDetachVirtual(deviceIndexNow());
        }
    }

    int rumbles = 0;
    std::uint16_t lastLow = 0;
    std::uint16_t lastHigh = 0;

private:
    // Device indices shift as pads come and go; find ours by its instance id.
    int deviceIndexNow() const
    {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickIsVirtual(i) && SDL_JoystickGetDeviceInstanceID(i) == instance_) {
                return i;
            }
        }
        return device_;
    }

    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID instance_ = -1;
};

} // namespace tf::test
