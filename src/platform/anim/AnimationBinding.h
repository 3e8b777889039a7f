#pragma once

#include <memory>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Ref.h"

namespace tf {

class GameObject;
class Tintable;

// The Tintable components on one object, and on it and all its descendants.
std::vector<Tintable*> tintablesOn(const GameObject& obj);
std::vector<Tintable*> tintablesInTree(const GameObject& obj);

// A clip bound to the objects below one root: each track's target, found once, and the value
// it had when bound, so that a rebind can put the pose back.
class AnimationBinding {
public:
    AnimationBinding(GameObject& root, std::shared_ptr<const AnimationClip> clip);

    const AnimationClip& clip() const { return *clip_; }
    const std::shared_ptr<const AnimationClip>& clipPtr() const { return clip_; }
    // Writes every track's value at clip-local time t to its target.
    void apply(float t) const;
    // Writes back the values the targets had when bound.
    void restore() const;

private:
    struct Target {
        Ref<GameObject> object;
        Vec4 rest{0};
        std::vector<Color> restTints;
    };

    static void write(GameObject& obj, const AnimationTrack& track, const Vec4& v);

    std::shared_ptr<const AnimationClip> clip_;
    std::vector<Target> targets_;
};

} // namespace tf
