/*
 * Connects a clip's tracks to objects in a scene tree. The constructor looks up each track's path
 * once and saves the target's current value; apply() evaluates the tracks at a given time, and
 * write() passes each result to the transform, the active flag, the tints or a custom setter.
 * restore() sends the saved values back. targets_ and the clip's tracks share their indices, so
 * the track list must not change once a binding exists.
 */
#include "platform/anim/AnimationBinding.h"

#include "platform/anim/Tintable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace tf {

std::vector<Tintable*> tintablesOn(const GameObject& obj)
{
    std::vector<Tintable*> out;
    for (const auto& c : obj.components()) {
        // A component marked destroyed can still be in the list, so it is passed over here.
        if (auto* t = dynamic_cast<Tintable*>(c.get()); t && !c->destroyed()) {
            out.push_back(t);
        }
    }
    return out;
}

std::vector<Tintable*> tintablesInTree(const GameObject& obj)
{
    std::vector<Tintable*> out;
    obj.forEachInTree(true, [&](const GameObject& o) {
        for (Tintable* t : tintablesOn(o)) {
            out.push_back(t);
        }
    });
    return out;
}

namespace {

// Calls fn on each live Tintable of obj, in component order, without collecting them.
template <class F> void forEachTintable(const GameObject& obj, const F& fn)
{
    for (const auto& c : obj.components()) {
        if (auto* t = dynamic_cast<Tintable*>(c.get()); t && !c->destroyed()) {
            fn(*t);
        }
    }
}

Vec4 currentValue(GameObject& obj, AnimProperty property)
{
    const Transform& tr = obj.transform();
    switch (property) {
    case AnimProperty::Position:
        return Vec4(tr.localPosition(), 0);
    case AnimProperty::Rotation:
        return Vec4(tr.localEulerAngles(), 0);
    case AnimProperty::Scale:
        return Vec4(tr.localScale(), 0);
    case AnimProperty::Active:
        return Vec4(obj.activeSelf() ? 1.0f : 0.0f);
    case AnimProperty::Alpha:
    case AnimProperty::Color:
    case AnimProperty::Custom:
        break;
    }
    // Tints are saved separately by the constructor, one for each Tintable, and custom tracks have
    // no readable value, so zero stands in for all three.
    return Vec4(0);
}

} // namespace

AnimationBinding::AnimationBinding(GameObject& root, std::shared_ptr<const AnimationClip> clip)
    : clip_(std::move(clip))
{
    targets_.reserve(clip_->tracks().size());
    for (const AnimationTrack& track : clip_->tracks()) {
        // Added before the lookup, so a track without a target still takes its slot and later
        // indices stay in step.
        Target& t = targets_.emplace_back();
        Transform* found = root.transform().find(track.path);
        if (!found) {
            continue; // a missing child leaves its track silent, as authored content may
        }
        GameObject& obj = found->gameObject();
        t.object = Ref<GameObject>(obj);
        t.rest = currentValue(obj, track.property);
        if (track.property == AnimProperty::Alpha || track.property == AnimProperty::Color) {
            for (const Tintable* tint : tintablesOn(obj)) {
                // Saved in component order, the order in which restore() hands them out again.
                t.restTints.push_back(tint->tint());
            }
        }
    }
}

void AnimationBinding::write(GameObject& obj, const AnimationTrack& track, const Vec4& v)
{
    Transform& tr = obj.transform();
    switch (track.property) {
    case AnimProperty::Position:
        tr.setLocalPosition(Vec3(v));
        break;
    case AnimProperty::Rotation:
        tr.setLocalEulerAngles(Vec3(v));
        break;
    case AnimProperty::Scale:
        tr.setLocalScale(Vec3(v));
        break;
    case AnimProperty::Active:
        // Sets the flag only on a change, so a clip that holds an object active does not call
        // setActive() on each update.
        if (obj.activeSelf() != (v.x > 0.5f)) {
            obj.setActive(v.x > 0.5f);
        }
        break;
    case AnimProperty::Alpha:
        forEachTintable(obj, [&](Tintable& t) {
            // Reads the tint first so that red, green and blue survive; only the alpha comes from
            // the track.
            Color c = t.tint();
            c.a = v.x;
            t.setTint(c);
        });
        break;
    case AnimProperty::Color:
        forEachTintable(obj, [&](Tintable& t) { t.setTint(Color{v.x, v.y, v.z, v.w}); });
        break;
    case AnimProperty::Custom:
        if (track.setter) {
            track.setter(obj, v);
        }
        break;
    }
}

void AnimationBinding::apply(float t) const
{
    const auto& tracks = clip_->tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        // Empty for a path that was not found, and the track is then skipped.
        if (GameObject* obj = targets_[i].object.get()) {
            write(*obj, tracks[i], AnimationClip::evaluate(tracks[i], t));
        }
    }
}

void AnimationBinding::restore() const
{
    const auto& tracks = clip_->tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        GameObject* obj = targets_[i].object.get();
        if (!obj) {
            continue;
        }
        const AnimProperty p = tracks[i].property;
        if (p == AnimProperty::Alpha || p == AnimProperty::Color) {
            std::size_t k = 0;
            forEachTintable(*obj, [&](Tintable& t) {
                // The bound matters when a Tintable was added after binding: with two saved tints
                // and three components, the third keeps its present tint.
                if (k < targets_[i].restTints.size()) {
                    t.setTint(targets_[i].restTints[k++]);
                }
            });
        } else if (p != AnimProperty::Custom) {
            // Custom tracks are left out, since their saved zero was never read from the object
            // and would reach the setter as if it were a real value.
            write(*obj, tracks[i], targets_[i].rest);
        }
    }
}

} // namespace tf
