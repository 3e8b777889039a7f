#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationBinding.h"
#include "platform/core/Component.h"

namespace tf {

// A named state of an Animator layer: a clip, its speed and the state that follows when a
// non-looping clip ends ("" holds the last pose).
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    std::string next;
};

// Animation states by name on layers; later layers write over earlier ones. Each layer starts
// in its default state (the first added) when the object is first enabled. play() switches a
// layer to a state from a normalised time; the pose is written in the next update. A disabled
// Animator keeps the pose it last wrote. rebind() puts every animated property back to the
// value it had when first bound and returns each layer to its default state.
class Animator final : public Component {
public:
    Animator() = default;

    // Runs on real time, so panels animate while the game is paused.
    bool ignoreTimeScale = false;
    float speed = 1;

    // Adds a state to a layer (layers are created as needed).
    void addState(AnimatorState state, int layer = 0);
    void addState(std::string name, std::shared_ptr<const AnimationClip> clip, int layer = 0)
    {
        addState(AnimatorState{std::move(name), std::move(clip), 1, ""}, layer);
    }
    bool hasState(std::string_view name, int layer = 0) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // Switches layer to the named state at normalizedTime (0 start, 1 end); false (and one
    // engine log line) when the layer has no such state.
    bool play(std::string_view state, int layer = 0, float normalizedTime = 0);
    void rebind();

    // "" when the layer does not exist or has no state.
    const std::string& currentState(int layer = 0) const;
    bool isInState(std::string_view state, int layer = 0) const;
    // Time in the current state as a fraction of its clip; past 1 once a clip has ended.
    float normalizedTime(int layer = 0) const;

    void awake() override;
    void update() override;

private:
    struct Layer {
        std::vector<AnimatorState> states;
        std::vector<std::unique_ptr<AnimationBinding>> bindings;
        int current = -1;
        float time = 0;
    };

    int stateIndex(const Layer& layer, std::string_view name) const;
    AnimationBinding* bindingFor(Layer& layer, int index);
    void advance(Layer& layer, float dt);
    void bindAll();

    std::vector<Layer> layers_;
    bool bound_ = false;
};

} // namespace tf
