/*
 * Hands over the gathered drag and clears it, so no movement counts twice.
 */
#include "platform/kits/TurretControlArea.h"

namespace tf {

Vec2 TurretControlArea::takeDrag()
{
    const Vec2 d = drag_;
    drag_ = Vec2(0);
    return d;
}

} // namespace tf
