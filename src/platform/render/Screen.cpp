/*
 * Keeps the drawable size at least 1 x 1 and supplies a side inset, reported or estimated.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace tf {

void Screen::setSize(int width, int height)
{
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

float Screen::safeInsetX()
{
    if (reportedInsetX_ >= 0) {
        return reportedInsetX_;
    }
    // With no report (negative), 2400 x 1080 counts as wide and gives 84 pixels; 1280 x 720 gives
    // 0.
    const bool phoneWide = height_ > 0 && width_ >= 1.95f * static_cast<float>(height_);
    return phoneWide ? 0.035f * static_cast<float>(width_) : 0.0f;
}

} // namespace tf
