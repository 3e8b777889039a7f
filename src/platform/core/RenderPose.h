#pragma once

#include "platform/core/Math.h"

namespace tf {

class GameObject;

// Where drawing places an object this frame. By default its transform; a system that moves
// objects in fixed steps (physics interpolation) installs a provider that returns a smoother
// pose between steps, so slow motion still looks fluid.
class RenderPose {
public:
    // Writes the world matrix to draw obj with and returns true, or returns false to fall back
    // to the transform.
    using Provider = bool (*)(const GameObject& obj, Mat4& world);

    static void setProvider(Provider provider) { provider_ = provider; }
    static Mat4 worldMatrix(const GameObject& obj);

private:
    inline static Provider provider_ = nullptr;
};

} // namespace tf
