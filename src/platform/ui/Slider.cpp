/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle rect.
 * Pointer presses and drags become a 0..1 fraction of the slider's screen rect, then a value;
 * these and the setters end in set(), which limits the value, updates the rects and tells
 * listeners of a change.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineLog.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tf {

void Slider::setValue(float value)
{
    set(value, true);
}

void Slider::setValueWithoutNotify(float value)
{
    set(value, false);
}

float Slider::normalizedValue() const
{
    // An empty range gives 0 instead of dividing by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::setNormalizedValue(float t)
{
    setValue(min_ + std::clamp(t, 0.0f, 1.0f) * (max_ - min_));
}

void Slider::setRange(float minValue, float maxValue)
{
    if (maxValue < minValue) {
        EngineLog::write("[ui] Slider range " + std::to_string(minValue) + ".." +
                         std::to_string(maxValue) + " is reversed; using it swapped");
        std::swap(minValue, maxValue);
    }
    // The new limits must be stored before set() runs, as it clamps the current value to them.
    min_ = minValue;
    max_ = maxValue;
    set(value_, true);
    // set() returns early when the value stays the same, but its fraction may still have moved:
    // 0.5 goes from 0.5 of 0..1 to 0.25 of 0..2.
    updateVisuals();
}

void Slider::setFillRect(RectTransform* fill)
{
    fill_ = fill;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* handle)
{
    handle_ = handle;
    updateVisuals();
}

UiTint Slider::lookTint() const
{
    UiTint t;
    if (!interactable_) {
        t.grey = 1;
        t.multiply = Color{0.8f, 0.8f, 0.8f, 0.75f};
    }
    return t;
}

void Slider::set(float value, bool notify)
{
    // A NaN would pass through the clamp and, being unequal to itself, count as a change on every
    // call.
    if (!std::isfinite(value)) {
        return;
    }
    float v = std::clamp(value, min_, max_);
    // A range without a whole number in it (0.2..0.8) keeps the value as it is.
    if (wholeNumbers && std::ceil(min_) <= std::floor(max_)) {
        // Rounding can leave the range, hence the second clamp: in 0.2..2.7, 2.7 rounds to 3 and
        // comes back to 2.
        v = std::clamp(std::round(v), std::ceil(min_), std::floor(max_));
    }
    if (v == value_) {
        return;
    }
    value_ = v;
    // Done before the listeners run, so they see the fill and handle at the new value.
    updateVisuals();
    if (notify) {
        onValueChanged.invoke(this, "onValueChanged", value_);
    }
}

void Slider::setFromPointer(Vec2 position)
{
    UiFrame frame;
    if (!UiLayout::frameOf(gameObject(), UiSystem::get().screenSize(), frame)) {
        return;
    }
    const Rect2D r = frame.screenRect();
    float t = 0;
    switch (direction) {
    case SliderDirection::LeftToRight:
        t = r.w > 0 ? (position.x - r.x) / r.w : 0;
        break;
    case SliderDirection::RightToLeft:
        t = r.w > 0 ? (r.x + r.w - position.x) / r.w : 0;
        break;
    case SliderDirection::TopToBottom:
        t = r.h > 0 ? (position.y - r.y) / r.h : 0;
        break;
    case SliderDirection::BottomToTop:
        t = r.h > 0 ? (r.y + r.h - position.y) / r.h : 0;
        break;
    }
    // A drag past either end gives a fraction outside 0..1, which is clamped there, so the value
    // rests at that end.
    setNormalizedValue(t);
}

void Slider::updateVisuals()
{
    const float t = normalizedValue();
    Vec2 lo(0), hi(1), at(t, 0.5f);
    switch (direction) {
    case SliderDirection::LeftToRight:
        hi.x = t;
        break;
    case SliderDirection::RightToLeft:
        // The fill grows from the right: at t = 0.3 it spans 0.7 to 1 and the handle sits at 0.7.
        lo.x = 1 - t;
        at.x = 1 - t;
        break;
    case SliderDirection::TopToBottom:
        hi.y = t;
        at = Vec2(0.5f, t);
        break;
    case SliderDirection::BottomToTop:
        lo.y = 1 - t;
        at = Vec2(0.5f, 1 - t);
        break;
    }
    if (RectTransform* fill = fill_.get()) {
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handle_.get()) {
        const bool horizontal = direction == SliderDirection::LeftToRight ||
                                direction == SliderDirection::RightToLeft;
        // Equal anchors along the slider pin the handle to the value; across it they span the
        // slider's full thickness.
        handle->anchorMin = horizontal ? Vec2(at.x, 0) : Vec2(0, at.y);
        handle->anchorMax = horizontal ? Vec2(at.x, 1) : Vec2(1, at.y);
    }
}

} // namespace tf
