#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"

namespace tf {
class AudioSource;
} // namespace tf

namespace game {

// The app's one audio manager: music and the shared effect sources, with the volume settings
// turned into the volumes applied. The first instance persists across scene loads; a later
// one removes itself.
class soundManager : public tf::Component {
public:
    soundManager() = default;

    inline static tf::Ref<soundManager> instance;

    tf::Ref<tf::GameObject> backgroundMusic;
    tf::Ref<tf::GameObject> gameplayBG;
    tf::Ref<tf::AudioSource> win;
    tf::Ref<tf::AudioSource> fail;
    tf::Ref<tf::AudioSource> enemyDestroySound;
    tf::Ref<tf::AudioSource> playerDestroyed;
    tf::Ref<tf::AudioSource> SFXSoundVolumeAudio;
    float BGSoundVolume = 0.5f;
    float SFXSoundVolume = 0.5f;
    // The stepped effects volume last applied.
    float volumevalue = 0.4f;

    void awake() override;

    // Menu music object on when main, battle music object on when gameplay.
    void playBGAudio(bool main, bool gameplay);
    void setBGSoundVolume();
    void setSFXSoundVolume();

    // The stepped volumes the two settings give.
    static float battleMusicVolume(float setting);
    static float effectsVolume(float setting);

    static void resetStatics() { instance = {}; }

private:
    inline static tf::StaticReset resetHook{&soundManager::resetStatics};
};

} // namespace game
