#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiEvent.h"

namespace tf {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

// A value between minValue and maxValue set by pressing or dragging along the slider's rect.
// The fill rect's anchors stretch from the start to the value and the handle's anchors sit at
// the value, so both follow it at any window size.
class Slider final : public PointerReceiver {
public:
    Slider() = default;

    UiEvent<float> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;

    float value() const { return value_; }
    // Clamps (and rounds with wholeNumbers); calls onValueChanged when the value changes.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // A reversed range is swapped (with one engine log line); the value is clamped into it.
    void setRange(float minValue, float maxValue);

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }

    void setFillRect(RectTransform* fill);
    void setHandleRect(RectTransform* handle);

    void awake() override { updateVisuals(); }
    bool acceptsPointer() const override { return interactable_; }
    UiTint lookTint() const override;
    void onPointerDown(const PointerEvent& e) override { setFromPointer(e.position); }
    void onPointerDrag(const PointerEvent& e) override { setFromPointer(e.position); }

private:
    void set(float value, bool notify);
    void setFromPointer(Vec2 position);
    void updateVisuals();

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool interactable_ = true;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

} // namespace tf
