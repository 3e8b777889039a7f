#pragma once

#include "platform/core/Component.h"

namespace tf {

// Keeps its RectTransform stretched over its parent less the screen's safe insets (Screen::
// safeInsetX), so anchored controls stay clear of a phone's notch and rounded corners.
class SafeArea final : public Component {
public:
    SafeArea() = default;

    void start() override { apply(); }
    void lateUpdate() override { apply(); }

private:
    void apply();
};

} // namespace tf
