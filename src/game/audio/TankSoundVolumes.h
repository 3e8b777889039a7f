#pragma once

#include "platform/core/Component.h"

namespace game {

// Puts the player tank's engine, brake and engine-start sounds under the effects setting: at
// start, while an audio manager exists, each of the kit's volumes (and the engine's pitch
// bounds) becomes the manager's raw effects setting clamped to that value's own limit.
class TankSoundVolumes final : public tf::Component {
public:
    TankSoundVolumes() = default;

    static constexpr float runningVolumeLimit = 0.2f;
    static constexpr float brakeVolumeLimit = 0.2f;
    static constexpr float idleVolumeLimit = 0.3f;
    static constexpr float minEngineVolumeLimit = 0.2f;
    static constexpr float maxEngineVolumeLimit = 0.4f;
    static constexpr float minEnginePitchLimit = 0.4f;
    static constexpr float maxEnginePitchLimit = 1.2f;
    static constexpr float engineStartVolumeLimit = 0.5f;

    void start() override;
};

} // namespace game
