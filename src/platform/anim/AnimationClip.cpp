/*
 * Builds keyframe tracks and samples them. The typed builders go through key(), which keeps a
 * track's keys in time order and stretches length_ to the latest one; custom() does the same for
 * tracks with a setter. For playback, wrapTime() turns running time into clip time and evaluate()
 * computes a track's value there.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace tf {

AnimationClip::AnimationClip(std::string name, WrapMode wrap) : name_(std::move(name)), wrap_(wrap)
{
}

AnimationTrack& AnimationClip::trackFor(const std::string& path, AnimProperty property)
{
    for (AnimationTrack& t : tracks_) {
        // A Custom track never matches, because the path alone does not tell whose setter it
        // carries.
        if (t.path == path && t.property == property && property != AnimProperty::Custom) {
            return t;
        }
    }
    AnimationTrack& t = tracks_.emplace_back();
    t.path = path;
    t.property = property;
    return t;
}

AnimationClip& AnimationClip::key(const std::string& path, AnimProperty property, float time,
                                  const Vec4& value)
{
    AnimationTrack& t = trackFor(path, property);
    // A key goes after those of equal time, so two keys at 1 s make a jump: values run towards the
    // first, and from 1 s on the second counts.
    const auto at = std::upper_bound(t.keys.begin(), t.keys.end(), time,
                                     [](float v, const Keyframe& k) { return v < k.time; });
    t.keys.insert(at, Keyframe{time, value});
    length_ = std::max(length_, time);
    return *this;
}

AnimationClip& AnimationClip::position(const std::string& path, float time, const Vec3& p)
{
    return key(path, AnimProperty::Position, time, Vec4(p, 0));
}

AnimationClip& AnimationClip::rotation(const std::string& path, float time,
                                       const Vec3& eulerDegrees)
{
    return key(path, AnimProperty::Rotation, time, Vec4(eulerDegrees, 0));
}

AnimationClip& AnimationClip::scale(const std::string& path, float time, const Vec3& s)
{
    return key(path, AnimProperty::Scale, time, Vec4(s, 0));
}

AnimationClip& AnimationClip::active(const std::string& path, float time, bool on)
{
    return key(path, AnimProperty::Active, time, Vec4(on ? 1.0f : 0.0f));
}

AnimationClip& AnimationClip::alpha(const std::string& path, float time, float a)
{
    return key(path, AnimProperty::Alpha, time, Vec4(a));
}

AnimationClip& AnimationClip::color(const std::string& path, float time, const Color& c)
{
    return key(path, AnimProperty::Color, time, Vec4(c.r, c.g, c.b, c.a));
}

AnimationClip& AnimationClip::custom(const std::string& path, float time, float value,
                                     std::function<void(GameObject&, const Vec4&)> setter)
{
    // Setters cannot be compared, so only an adjacent key of the same path joins a track.
    if (tracks_.empty() || tracks_.back().property != AnimProperty::Custom ||
        tracks_.back().path != path) {
        AnimationTrack& t = tracks_.emplace_back();
        t.path = path;
        t.property = AnimProperty::Custom;
        t.setter = std::move(setter);
    }
    // When the key joined an existing track, that track keeps its first setter and the one passed
    // now is unused.
    AnimationTrack& t = tracks_.back();
    const auto at = std::upper_bound(t.keys.begin(), t.keys.end(), time,
                                     [](float v, const Keyframe& k) { return v < k.time; });
    t.keys.insert(at, Keyframe{time, Vec4(value)});
    length_ = std::max(length_, time);
    return *this;
}

float AnimationClip::wrapTime(float time) const
{
    // Also keeps the divisions below from dividing by zero.
    if (length_ <= 0) {
        return 0;
    }
    switch (wrap_) {
    case WrapMode::Loop:
        // With a length of 2, time 5 gives 5 - 2 * 2 = 1, and exactly 2 gives 0. floor() also
        // brings negative times into range: -0.5 becomes 1.5.
        return time - length_ * std::floor(time / length_);
    case WrapMode::PingPong: {
        // One cycle runs there and back. With a length of 2, time 7 gives 7 - 4 = 3, which is past
        // the end and mirrors to 4 - 3 = 1.
        const float cycle = time - 2 * length_ * std::floor(time / (2 * length_));
        return cycle <= length_ ? cycle : 2 * length_ - cycle;
    }
    case WrapMode::Once:
    case WrapMode::ClampForever:
        break;
    }
    return std::clamp(time, 0.0f, length_);
}

Vec4 AnimationClip::evaluate(const AnimationTrack& track, float t)
{
    const auto& keys = track.keys;
    if (keys.empty()) {
        return Vec4(0);
    }
    if (t <= keys.front().time) {
        return keys.front().value;
    }
    if (t >= keys.back().time) {
        return keys.back().value;
    }
    // The two returns above leave t strictly between the first and last key, so next is neither
    // begin() nor end() and both neighbours exist.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // On and off do not blend: the earlier key holds until the next one is reached.
    if (track.property == AnimProperty::Active) {
        return a.value;
    }
    const float span = b.time - a.time;
    const float f = span > 0 ? (t - a.time) / span : 1.0f;
    // With keys at 1 s and 3 s, t = 1.5 gives f = 0.25, so values 0 and 8 yield 2. Euler angles
    // blend as plain numbers too: 350 to 10 degrees turns back through 180.
    return a.value + (b.value - a.value) * f;
}

} // namespace tf
