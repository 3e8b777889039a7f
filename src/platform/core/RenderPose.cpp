/*
 * Picks an object's draw matrix: the provider's if it supplies one, else its transform's.
 */
#include "platform/core/RenderPose.h"

#include "platform/core/GameObject.h"

namespace tf {

Mat4 RenderPose::worldMatrix(const GameObject& obj)
{
    Mat4 m;
    if (provider_ && provider_(obj, m)) {
        return m;
    }
    return obj.transform().localToWorld();
}

} // namespace tf
