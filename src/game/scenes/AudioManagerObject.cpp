/*
 * Builds the audio manager's object with one child per sound, each carrying its own source. The
 * two music tracks reach the manager as objects to be switched on and off, the effects as audio
 * sources. The volumes are read and applied last, once every reference is in place.
 */
#include "game/scenes/AudioManagerObject.h"

#include "game/audio/soundManager.h"
#include "game/state/GameState.h"
#include "game/state/StateKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game {

namespace {

constexpr float kUnsetVolume = 0.5f;

} // namespace

// The clip is looked up in the shared bank by its own key, apart from the child's name:
// "GameplayBG" carries "music_battle".
tf::AudioSource& audioSource(tf::GameObject& parent, const char* name, const char* clip, bool loop)
{
    tf::GameObject& o = parent.addChild(name);
    tf::AudioSource& s = o.addComponent<tf::AudioSource>();
    s.clip = tf::SoundBank::shared().get(clip);
    s.loop = loop;
    s.playOnAwake = loop;
    return s;
}

soundManager& buildAudioManager(tf::Scene& scene)
{
    tf::GameObject& o = scene.createObject("soundManager");
    soundManager& sm = o.addComponent<soundManager>();
    tf::AudioSource& menu = audioSource(o, "BackgroundMusic", "music_menu", true);
    tf::AudioSource& battle = audioSource(o, "GameplayBG", "music_battle", true);
    // Both tracks loop and so are set to play on waking; keeping their objects inactive stops them
    // from sounding together.
    menu.gameObject().setActive(false);
    battle.gameObject().setActive(false);
    sm.backgroundMusic = menu.gameObject();
    sm.gameplayBG = battle.gameObject();
    sm.win = audioSource(o, "Win", "win", false);
    sm.fail = audioSource(o, "Fail", "fail", false);
    sm.enemyDestroySound = audioSource(o, "EnemyDestroyed", "enemy_destroyed", false);
    sm.playerDestroyed = audioSource(o, "PlayerDestroyed", "player_destroyed", false);
    sm.SFXSoundVolumeAudio = audioSource(o, "Click", "click", false);
    // Opened straight into a battle, the manager applies the stored settings itself; the menu
    // hands them in again whenever it applies them.
    sm.BGSoundVolume = GameState::hasSound() ? GameState::floatIn(keys::sound, 0, 1, kUnsetVolume)
                                             : kUnsetVolume;
    sm.SFXSoundVolume = GameState::hasSfx() ? GameState::floatIn(keys::sfx, 0, 1, kUnsetVolume)
                                            : kUnsetVolume;
    // These calls take no arguments and depend on the fields, so they belong after the volumes and
    // source references are assigned.
    sm.setBGSoundVolume();
    sm.setSFXSoundVolume();
    return sm;
}

} // namespace game
