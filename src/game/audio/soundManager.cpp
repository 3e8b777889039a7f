/*
 * Keeps one audio manager across scene loads and turns the player's two volume settings into
 * source volumes. The settings are stored raw; the setters must be called for a change to reach
 * the sources.
 */
#include "game/audio/soundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace game {

void soundManager::awake()
{
    // A later copy removes its own object, so the first manager and its settings stay in place.
    if (instance && instance.get() != this) {
        tf::destroy(gameObject());
        return;
    }
    instance = tf::Ref<soundManager>(this);
    tf::dontDestroyOnLoad(gameObject());
}

void soundManager::playBGAudio(bool main, bool gameplay)
{
    if (backgroundMusic) {
        backgroundMusic->setActive(main);
    }
    if (gameplayBG) {
        gameplayBG->setActive(gameplay);
    }
}

// Steps, not a scale: 0.3 gives 0.1, 0.5 gives 0.2 and 1 gives 0.3. Only an exact 0 is silent.
float soundManager::battleMusicVolume(float setting)
{
    if (setting == 0) {
        return 0;
    }
    if (setting <= 0.3f) {
        return 0.1f;
    }
    return setting <= 0.6f ? 0.2f : 0.3f;
}

// The same steps at twice the loudness: 0.5 gives 0.4.
float soundManager::effectsVolume(float setting)
{
    if (setting == 0) {
        return 0;
    }
    if (setting <= 0.3f) {
        return 0.2f;
    }
    return setting <= 0.6f ? 0.4f : 0.6f;
}

void soundManager::setBGSoundVolume()
{
    if (backgroundMusic) {
        if (tf::Ref<tf::AudioSource> music = backgroundMusic->getComponent<tf::AudioSource>()) {
            music->setVolume(BGSoundVolume);
        }
    }
    if (gameplayBG) {
        if (tf::Ref<tf::AudioSource> music = gameplayBG->getComponent<tf::AudioSource>()) {
            // Battle music takes the stepped volume, while the other track above takes the raw
            // setting.
            music->setVolume(battleMusicVolume(BGSoundVolume));
        }
    }
}

void soundManager::setSFXSoundVolume()
{
    volumevalue = effectsVolume(SFXSoundVolume);
    for (const tf::Ref<tf::AudioSource>* source :
         {&win, &fail, &playerDestroyed, &enemyDestroySound, &SFXSoundVolumeAudio}) {
        // Sources left unset are skipped.
        if (*source) {
            (*source)->setVolume(volumevalue);
        }
    }
}

} // namespace game
