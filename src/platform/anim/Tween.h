#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tf {

class Tintable;
class Slidable;

// The prepared motions of panels and buttons.
enum class TweenKind {
    ScaleIn, // local scale from scaleFrom times the rest scale up to the rest scale
    FadeIn,  // alpha of every Tintable in the subtree from 0 up to its rest alpha
    Slide,   // from rest + slideFrom to the rest position
    Pulse,   // local scale up to pulseScale times the rest scale and back, repeating
};

enum class Ease { Linear, OutQuad, OutBack, InOutSine };

// Eased fraction for a linear one, t in 0..1.
float applyEase(Ease ease, float t);

// A tween prepared on a UI object (or any object). Its rest values (scale, position, alphas)
// are taken when it first plays; restart() plays it from its first frame, pause() holds it.
// By default it plays from its start() and whenever its object is enabled again, and runs on
// real time, so pause panels animate while the game clock is stopped.
class Tween final : public Component {
public:
    explicit Tween(TweenKind kind = TweenKind::ScaleIn, float duration = 0.3f);

    TweenKind kind;
    float duration;
    float delay = 0;
    Ease ease = Ease::OutBack;
    bool playOnEnable = true;
    bool ignoreTimeScale = true;
    bool loop = false;       // Pulse always repeats
    float scaleFrom = 0;     // ScaleIn
    Vec2 slideFrom{0, 200};  // Slide: offset of the first frame from the rest position
    float pulseScale = 1.1f; // Pulse: peak scale factor

    // Plays from the first frame, written at once.
    void restart();
    void pause();
    // Continues a paused tween.
    void resume();
    bool isPlaying() const { return playing_; }
    // Seconds since the last restart, delay included.
    float elapsed() const { return elapsed_; }

    void start() override;
    void onEnable() override;
    void update() override;

private:
    void captureRest();
    void applyAt(float fraction);
    void setOffset(const Vec2& offset);

    bool captured_ = false;
    bool playing_ = false;
    float elapsed_ = 0;
    Vec3 restScale_{1};
    Vec3 restPosition_{0};
    Vec2 restSlide_{0};
    std::vector<float> restAlphas_;
};

} // namespace tf
