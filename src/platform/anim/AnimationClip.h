#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tf {

class GameObject;

// What a track of a clip animates on its target object.
enum class AnimProperty {
    Position, // local position
    Rotation, // local Euler angles in degrees, interpolated per axis
    Scale,    // local scale
    Active,   // activeSelf; steps at each key (value.x > 0.5 is on)
    Alpha,    // alpha of every Tintable on the target (value.x)
    Color,    // colour of every Tintable on the target (rgba)
    Custom,   // the track's own setter
};

// How a clip's time runs past its end.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

// One key: time in seconds and a value (xyz for vectors, rgba for colours, x for scalars).
struct Keyframe {
    float time = 0;
    Vec4 value{0};
};

// The keys of one property on one object below the animated root.
struct AnimationTrack {
    std::string path; // '/'-separated child names from the root; "" is the root
    AnimProperty property = AnimProperty::Position;
    std::vector<Keyframe> keys;                           // sorted by time
    std::function<void(GameObject&, const Vec4&)> setter; // for AnimProperty::Custom
};

// A named, authored animation: tracks of keyframes sampled at a time.
class AnimationClip {
public:
    explicit AnimationClip(std::string name, WrapMode wrap = WrapMode::Once);

    const std::string& name() const { return name_; }
    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode wrap) { wrap_ = wrap; }
    // Time of the last key of any track.
    float length() const { return length_; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

    // Adds a key; keys of one track may come in any order.
    AnimationClip& key(const std::string& path, AnimProperty property, float time,
                       const Vec4& value);
    AnimationClip& position(const std::string& path, float time, const Vec3& p);
    AnimationClip& rotation(const std::string& path, float time, const Vec3& eulerDegrees);
    AnimationClip& scale(const std::string& path, float time, const Vec3& s);
    AnimationClip& active(const std::string& path, float time, bool on);
    AnimationClip& alpha(const std::string& path, float time, float a);
    AnimationClip& color(const std::string& path, float time, const Color& c);
    // A track that hands its sampled value to setter; further keys with the same path added
    // right after extend it.
    AnimationClip& custom(const std::string& path, float time, float value,
                          std::function<void(GameObject&, const Vec4&)> setter);

    // Clip-local time for a playing time under the wrap mode.
    float wrapTime(float time) const;
    // A track's value at clip-local time t.
    static Vec4 evaluate(const AnimationTrack& track, float t);

private:
    AnimationTrack& trackFor(const std::string& path, AnimProperty property);

    std::string name_;
    WrapMode wrap_;
    float length_ = 0;
    std::vector<AnimationTrack> tracks_;
};

} // namespace tf
