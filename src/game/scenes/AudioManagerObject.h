#pragma once

namespace tf {
class AudioSource;
class GameObject;
class Scene;
} // namespace tf

namespace game {

class soundManager;

// A child of parent with an audio source of the bank's clip; a looping one plays when woken.
tf::AudioSource& audioSource(tf::GameObject& parent, const char* name, const char* clip, bool loop);

// The audio manager's object, as every scene carries one: the menu and battle music (both
// inactive) and the shared effect sources, with the stored settings applied (0.5 while none
// are stored). The first one made keeps itself for the whole run; a copy in a later scene
// removes itself while it wakes, so its settings never reach the kept one.
soundManager& buildAudioManager(tf::Scene& scene);

} // namespace game
