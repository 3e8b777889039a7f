#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tf {

class GameObject;

// A blackened patch left on the ground where a shell burst: it stays a while, then fades out
// and is destroyed.
class ScorchMark final : public Component {
public:
    ScorchMark() = default;

    float seconds = 25;
    float fadeSeconds = 4;

    // Leaves a mark on the solid ground under point (within a few units), if there is any.
    static GameObject* leaveUnder(const Vec3& point, float radius);

    void update() override;

private:
    float age_ = 0;
};

} // namespace tf
