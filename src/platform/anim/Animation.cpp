/*
 * Plays one named clip at a time on its object. addClip() fills two parallel lists, clips and
 * bindings; play() selects an index, and update() advances the time and writes the pose through
 * that clip's binding. playing_ holds the index, or -1 when nothing plays.
 */
#include "platform/anim/Animation.h"

#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace tf {

void Animation::addClip(std::shared_ptr<const AnimationClip> clip)
{
    if (!clip) {
        return;
    }
    if (defaultClip.empty()) {
        defaultClip = clip->name();
    }
    const int at = indexOf(clip->name());
    if (at >= 0) {
        clips_[static_cast<std::size_t>(at)] = std::move(clip);
        // The old binding still refers to the replaced clip, so it is dropped and rebuilt on next
        // use. The index stays valid for a clip that is playing.
        bindings_[static_cast<std::size_t>(at)].reset();
        return;
    }
    clips_.push_back(std::move(clip));
    bindings_.emplace_back();
}

int Animation::indexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i]->name() == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animation::hasClip(std::string_view name) const
{
    return indexOf(name) >= 0;
}

AnimationBinding& Animation::bindingFor(int index)
{
    auto& b = bindings_[static_cast<std::size_t>(index)];
    if (!b) {
        // Bound on first use, so children added after addClip() are still found.
        b = std::make_unique<AnimationBinding>(gameObject(),
                                               clips_[static_cast<std::size_t>(index)]);
    }
    return *b;
}

bool Animation::play(std::string_view name)
{
    const int index = indexOf(name);
    if (index < 0) {
        EngineLog::write("[anim] " + gameObject().name() + ": no clip named \"" +
                         std::string(name) + "\"");
        return false;
    }
    playing_ = index;
    time_ = 0;
    // Shows the first pose at once instead of waiting for update().
    bindingFor(index).apply(0);
    return true;
}

void Animation::stop()
{
    playing_ = -1;
    time_ = 0;
}

void Animation::rewind()
{
    if (playing_ >= 0) {
        time_ = 0;
        bindingFor(playing_).apply(0);
    }
}

bool Animation::isPlaying(std::string_view name) const
{
    return playing_ >= 0 && clips_[static_cast<std::size_t>(playing_)]->name() == name;
}

void Animation::onEnable()
{
    if (playAutomatically && !defaultClip.empty()) {
        play(defaultClip);
    }
}

void Animation::update()
{
    if (playing_ < 0) {
        return;
    }
    time_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    const AnimationBinding& b = bindingFor(playing_);
    const AnimationClip& clip = b.clip();
    b.apply(clip.wrapTime(time_));
    // Tests the unwrapped time: a 1 s clip at 1.02 s has just written its pose for 1 s, and only
    // then stops.
    if (clip.wrapMode() == WrapMode::Once && time_ >= clip.length()) {
        playing_ = -1;
    }
}

} // namespace tf
