/*
 * Drops one mark below the object's starting position, ignoring a null result.
 */
#include "platform/kits/ScorchOnBurst.h"

#include "platform/core/Transform.h"
#include "platform/kits/ScorchMark.h"

namespace tf {

void ScorchOnBurst::start()
{
    ScorchMark::leaveUnder(transform().position(), radius);
}

} // namespace tf
