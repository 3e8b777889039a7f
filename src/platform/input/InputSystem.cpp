/*
 * Forwards the engine's frame start and end to Input, and resets it on destruction.
 */
#include "platform/input/InputSystem.h"

#include "platform/input/Input.h"

namespace tf {

InputSystem::~InputSystem()
{
    Input::reset();
}

void InputSystem::beginFrame()
{
    Input::beginFrame();
}

void InputSystem::endFrame()
{
    Input::endFrame();
}

} // namespace tf
