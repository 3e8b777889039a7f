/*
 * Animates an object's scale, alpha or position from rest values captured once, so repeated plays
 * do not drift. start(), onEnable() or a direct restart() zeroes the clock and writes the first
 * frame. After that update() turns elapsed time into a fraction, and applyAt() turns the fraction
 * into the motion chosen by kind.
 */
#include "platform/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/anim/AnimationBinding.h"
#include "platform/anim/Tintable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace tf {

float applyEase(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    // Runs past 1 and settles back: at t = 0.5, u is -0.5 and the result about 1.088. The
    // constants differ by 1 so that t = 0 gives exactly the start.
    case Ease::OutBack: {
        constexpr float c1 = 1.70158f;
        constexpr float c3 = c1 + 1;
        const float u = t - 1;
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutSine:
        return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
    }
    return t;
}

namespace {

Slidable* slidableOn(const GameObject& obj)
{
    for (const auto& c : obj.components()) {
        if (auto* s = dynamic_cast<Slidable*>(c.get()); s && !c->destroyed()) {
            return s;
        }
    }
    return nullptr;
}

} // namespace

Tween::Tween(TweenKind kind, float duration) : kind(kind), duration(duration)
{
}

void Tween::captureRest()
{
    GameObject& obj = gameObject();
    restScale_ = obj.transform().localScale();
    restPosition_ = obj.transform().localPosition();
    if (const Slidable* s = slidableOn(obj)) {
        restSlide_ = s->slidePosition();
    }
    // Stored in the order tintablesInTree() returns them, because applyAt() pairs them up by
    // index.
    restAlphas_.clear();
    for (const Tintable* t : tintablesInTree(obj)) {
        restAlphas_.push_back(t->tint().a);
    }
    captured_ = true;
}

void Tween::start()
{
    if (playOnEnable) {
        restart();
    }
}

void Tween::onEnable()
{
    // The first enable waits for start(), so a builder can set the fields first.
    if (playOnEnable && started()) {
        restart();
    }
}

void Tween::restart()
{
    // Only the first play captures; a restart in mid-motion would otherwise take a half-moved
    // value for the rest value.
    if (!captured_) {
        captureRest();
    }
    elapsed_ = 0;
    playing_ = true;
    // Written now so that the object is not seen at rest until the next update.
    applyAt(0);
}

void Tween::pause()
{
    playing_ = false;
}

void Tween::resume()
{
    playing_ = true;
}

void Tween::setOffset(const Vec2& offset)
{
    if (Slidable* s = slidableOn(gameObject())) {
        s->setSlidePosition(restSlide_ + offset);
    } else {
        gameObject().transform().setLocalPosition(restPosition_ + Vec3(offset, 0));
    }
}

void Tween::applyAt(float f)
{
    Transform& tr = gameObject().transform();
    switch (kind) {
    case TweenKind::ScaleIn:
        tr.setLocalScale(restScale_ * (scaleFrom + (1 - scaleFrom) * applyEase(ease, f)));
        break;
    case TweenKind::FadeIn: {
        // OutBack would push alpha above its rest value on the way, so OutQuad stands in for it.
        const float k = applyEase(ease == Ease::OutBack ? Ease::OutQuad : ease, f);
        const std::vector<Tintable*> tints = tintablesInTree(gameObject());
        for (std::size_t i = 0; i < tints.size(); ++i) {
            Color c = tints[i]->tint();
            c.a = (i < restAlphas_.size() ? restAlphas_[i] : 1.0f) * k;
            tints[i]->setTint(c);
        }
        break;
    }
    case TweenKind::Slide:
        // An eased fraction of 0.75 leaves a quarter of slideFrom: (0, 200) becomes (0, 50).
        setOffset(slideFrom * (1 - applyEase(ease, f)));
        break;
    case TweenKind::Pulse: {
        // Half a sine wave is 0 at both ends and 1 in the middle, so repeats join without a jump.
        const float wave = std::sin(std::numbers::pi_v<float> * f);
        tr.setLocalScale(restScale_ * (1 + (pulseScale - 1) * wave));
        break;
    }
    }
}

void Tween::update()
{
    if (!playing_) {
        return;
    }
    elapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Keeps the division defined for a zero duration.
    const float span = std::max(duration, 1e-4f);
    // Negative during the delay, which the clamp below turns into the first frame. With delay 0.5
    // and duration 0.3, 0.65 s elapsed gives 0.5.
    float f = (elapsed_ - delay) / span;
    const bool repeats = loop || kind == TweenKind::Pulse;
    if (repeats && f > 1) {
        // Keeps the fractional part, so 1.25 carries on at 0.25 and the delay is not repeated.
        f -= std::floor(f);
    } else if (f >= 1) {
        f = 1;
        playing_ = false;
    }
    applyAt(std::max(f, 0.0f));
}

} // namespace tf
