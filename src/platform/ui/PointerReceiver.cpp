/*
 * Cancels a held pointer on disable, clearing its id first so that pressed() is already false
 * inside onPointerCancel.
 */
#include "platform/ui/PointerReceiver.h"

namespace tf {

void PointerReceiver::onDisable()
{
    if (pointerId_ >= 0) {
        pointerId_ = -1;
        onPointerCancel();
    }
}

} // namespace tf
