#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/StaticReset.h"

namespace tf {

// A short shake of the chase camera. Each DoShake() starts a sequence that, every frame while
// duration > 0, puts camera at startPosition plus a random point of the unit sphere times
// power and lowers duration by the frame time times slowDownAmount; when duration runs out it
// clears shakeNow, restores duration and puts camera back at rest. Two shakes at once share
// the one duration. A shake cut short by deactivating this object ends the same way.
class CameraShake final : public Component {
public:
    CameraShake() = default;

    float power = 0.2f;
    float duration = 0.3f;
    float slowDownAmount = 1;
    bool shakeNow = false;
    // The object that is shaken (the camera under the chase rig); its own object when empty.
    Ref<GameObject> camera;
    Vec3 startPosition{0};
    float initialDuration = 0;

    void DoShake();

    // The player's setting: off, DoShake does nothing.
    inline static bool enabled = true;
    static void resetStatics() { enabled = true; }

    void start() override;
    void onDisable() override;

private:
    inline static StaticReset resetHook{&CameraShake::resetStatics};

    void captureRest();
    void endShake();
    Sequence shake();

    bool captured_ = false;
};

} // namespace tf
