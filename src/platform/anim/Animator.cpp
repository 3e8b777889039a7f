/*
 * Plays named clip states on numbered layers: an update moves each layer's clock on and writes the
 * pose of its current state to the object. A layer keeps its states and bindings in parallel
 * vectors, so one index serves both. bindAll() creates the bindings up front, from awake() or from
 * an earlier play() or rebind(), which gives rebind() unmoved values to go back to. Layers advance
 * in index order, and that order is what lets a later layer overwrite an earlier one.
 */
#include "platform/anim/Animator.h"

#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace tf {

namespace {
// currentState() returns a reference, so its empty answer has to be an object that outlives the
// call.
const std::string noState;
}

void Animator::addState(AnimatorState state, int layer)
{
    if (layer < 0) {
        return;
    }
    // Layers skipped over are created too: layer 2 on an empty Animator makes three, the first two
    // without states and with current at -1.
    if (layers_.size() <= static_cast<std::size_t>(layer)) {
        layers_.resize(static_cast<std::size_t>(layer) + 1);
    }
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    l.states.push_back(std::move(state));
    // Keeps bindings as long as states; bindingFor() fills the empty slot.
    l.bindings.emplace_back();
    if (l.current < 0) {
        l.current = 0;
    }
    // A state added after bindAll() has run would miss it, so it is bound here.
    if (bound_) {
        bindingFor(l, static_cast<int>(l.states.size()) - 1);
    }
}

int Animator::stateIndex(const Layer& layer, std::string_view name) const
{
    // The first match wins, so a later state of the same name cannot be reached by name.
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animator::hasState(std::string_view name, int layer) const
{
    return layer >= 0 && static_cast<std::size_t>(layer) < layers_.size() &&
           stateIndex(layers_[static_cast<std::size_t>(layer)], name) >= 0;
}

AnimationBinding* Animator::bindingFor(Layer& layer, int index)
{
    const AnimatorState& s = layer.states[static_cast<std::size_t>(index)];
    auto& b = layer.bindings[static_cast<std::size_t>(index)];
    // A state without a clip gets no binding, so callers must accept null.
    if (!b && s.clip) {
        b = std::make_unique<AnimationBinding>(gameObject(), s.clip);
    }
    return b.get();
}

void Animator::bindAll()
{
    // Binding every state up front records the rest pose before any state has moved it.
    for (Layer& l : layers_) {
        for (std::size_t i = 0; i < l.states.size(); ++i) {
            bindingFor(l, static_cast<int>(i));
        }
    }
    bound_ = true;
}

void Animator::awake()
{
    bindAll();
}

bool Animator::play(std::string_view state, int layer, float normalizedTime)
{
    const int index = hasState(state, layer)
                          ? stateIndex(layers_[static_cast<std::size_t>(layer)], state)
                          : -1;
    // Nothing has been changed yet, so a failed call leaves the layer's state and clock as they
    // were.
    if (index < 0) {
        EngineLog::write("[anim] " + gameObject().name() + ": no state \"" + std::string(state) +
                         "\" on layer " + std::to_string(layer));
        return false;
    }
    if (!bound_) {
        bindAll();
    }
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    l.current = index;
    const AnimatorState& s = l.states[static_cast<std::size_t>(index)];
    // The clock is in seconds: 0.5 of a 2 s clip starts at 1.
    l.time = s.clip ? normalizedTime * s.clip->length() : 0;
    return true;
}

void Animator::rebind()
{
    if (!bound_) {
        bindAll();
    }
    // Later layers wrote last, so they are undone first.
    for (auto l = layers_.rbegin(); l != layers_.rend(); ++l) {
        for (const auto& b : l->bindings) {
            if (b) {
                b->restore();
            }
        }
        l->current = l->states.empty() ? -1 : 0;
        l->time = 0;
    }
}

const std::string& Animator::currentState(int layer) const
{
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) {
        return noState;
    }
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    return l.current < 0 ? noState : l.states[static_cast<std::size_t>(l.current)].name;
}

bool Animator::isInState(std::string_view state, int layer) const
{
    return currentState(layer) == state;
}

float Animator::normalizedTime(int layer) const
{
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) {
        return 0;
    }
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    if (l.current < 0) {
        return 0;
    }
    const auto& clip = l.states[static_cast<std::size_t>(l.current)].clip;
    return clip && clip->length() > 0 ? l.time / clip->length() : 0;
}

void Animator::advance(Layer& l, float dt)
{
    if (l.current < 0) {
        return;
    }
    const AnimatorState& s = l.states[static_cast<std::size_t>(l.current)];
    // The clock is stored unwrapped and only wrapTime() folds it, so a looping 2 s clip at 5 s
    // reports a normalised time of 2.5.
    l.time += dt * s.speed * speed;
    AnimationBinding* b = bindingFor(l, l.current);
    if (!b) {
        return;
    }
    const AnimationClip& clip = b->clip();
    b->apply(clip.wrapTime(l.time));
    const bool ends = clip.wrapMode() == WrapMode::Once ||
                      clip.wrapMode() == WrapMode::ClampForever;
    // Tested after the pose is written, so the ending clip still shows this frame and the next
    // state first writes in the following update. Looping and ping-pong clips do not hand over,
    // and a next name the layer lacks leaves the current state in place.
    if (ends && l.time >= clip.length() && !s.next.empty()) {
        const int next = stateIndex(l, s.next);
        if (next >= 0) {
            l.current = next;
            l.time = 0;
        }
    }
}

void Animator::update()
{
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    for (Layer& l : layers_) {
        advance(l, dt);
    }
}

} // namespace tf
