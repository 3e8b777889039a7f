#include "platform/render/Screen.h"

#include <algorithm>

namespace tf {

void Screen::setSize(int width, int height)
{
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

} // namespace tf
