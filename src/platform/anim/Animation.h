#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationBinding.h"
#include "platform/core/Component.h"

namespace tf {

// Legacy clips by name on one object: play one at a time, ask whether it is playing. A clip
// that plays Once stops on its last pose; Loop and PingPong clips play until stopped.
class Animation final : public Component {
public:
    Animation() = default;

    // The clip played by play() and, with playAutomatically, when the object is enabled.
    std::string defaultClip;
    bool playAutomatically = false;
    // Runs on real time, so panels animate while the game is paused.
    bool ignoreTimeScale = false;

    // Adds (or replaces) a clip under its name; the first clip added becomes the default.
    void addClip(std::shared_ptr<const AnimationClip> clip);
    bool hasClip(std::string_view name) const;

    // Plays a clip from its start; false (and one engine log line) for an unknown name.
    bool play(std::string_view name);
    bool play() { return play(defaultClip); }
    void stop();
    // Puts the playing clip back to its first frame.
    void rewind();
    bool isPlaying() const { return playing_ >= 0; }
    bool isPlaying(std::string_view name) const;
    float time() const { return time_; }

    void onEnable() override;
    void update() override;

private:
    int indexOf(std::string_view name) const;
    AnimationBinding& bindingFor(int index);

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::vector<std::unique_ptr<AnimationBinding>> bindings_;
    int playing_ = -1;
    float time_ = 0;
};

} // namespace tf
