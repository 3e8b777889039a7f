/*
 * Selects the step that deltaTime() reports and puts the clocks back to their starting values.
 */
#include "platform/core/Time.h"

namespace tf {

float Time::deltaTime()
{
    return inFixedStep_ ? fixedDelta_ : static_cast<float>(delta_);
}

void Time::reset()
{
    time_ = realtime_ = fixedTime_ = 0;
    unscaledDelta_ = delta_ = 0;
    timeScale_ = 1;
    fixedDelta_ = 0.02f;
    frameCount_ = 0;
    inFixedStep_ = false;
}

} // namespace tf
