#pragma once

#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"

namespace tf {

// Where the game is heard from (one per scene, usually on the main camera), and the global
// switches: a pause that holds every source (except those that ignore it) and a master volume.
// Without an active listener, 3D sources are heard from the world origin.
class AudioListener final : public Component {
public:
    AudioListener();
    ~AudioListener() override;
    AudioListener(const AudioListener&) = delete;
    AudioListener& operator=(const AudioListener&) = delete;

    static void setPaused(bool paused) { paused_ = paused; }
    static bool paused() { return paused_; }
    // Clamped to 0..1.
    static void setVolume(float volume);
    static float volume() { return volume_; }

    static void resetStatics();

private:
    inline static bool paused_ = false;
    inline static float volume_ = 1;
    inline static StaticReset resetHook_{&AudioListener::resetStatics};
};

} // namespace tf
