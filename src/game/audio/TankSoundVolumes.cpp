/*
 * Caps the tank kit's sound values once, at start; without a manager or the kit's sounds nothing
 * is changed.
 */
#include "game/audio/TankSoundVolumes.h"

#include <algorithm>

#include "game/audio/soundManager.h"
#include "platform/kits/TankSounds.h"

namespace game {

void TankSoundVolumes::start()
{
    const soundManager* manager = soundManager::instance.get();
    tf::TankSounds* sounds = getComponent<tf::TankSounds>().get();
    if (!manager || !sounds) {
        return;
    }
    const float v = manager->SFXSoundVolume;
    // The setting passes through unscaled until it meets the limit: 0.25 gives a running volume of
    // 0.2 but an idle volume of 0.25. The pitch bounds follow the same rule.
    const auto upTo = [v](float limit) { return std::clamp(v, 0.0f, limit); };
    sounds->runningVolume = upTo(runningVolumeLimit);
    sounds->brakeVolume = upTo(brakeVolumeLimit);
    sounds->idleVolume = upTo(idleVolumeLimit);
    sounds->minEngineVolume = upTo(minEngineVolumeLimit);
    sounds->maxEngineVolume = upTo(maxEngineVolumeLimit);
    sounds->minEnginePitch = upTo(minEnginePitchLimit);
    sounds->maxEnginePitch = upTo(maxEnginePitchLimit);
    sounds->engineStartVolume = upTo(engineStartVolumeLimit);
}

} // namespace game
