/*
 * Registers each canvas with the UI system for its lifetime and works out its scale on a window.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace tf {

Canvas::Canvas()
{
    UiSystem::get().addCanvas(*this);
}

Canvas::~Canvas()
{
    // At teardown the engine or its UI system may already be gone; then there is no list to leave.
    if (Engine::exists()) {
        if (UiSystem* ui = Engine::current().findSystem<UiSystem>()) {
            ui->removeCanvas(*this);
        }
    }
}

float Canvas::scaleFactor(int windowWidth, int windowHeight) const
{
    if (windowWidth <= 0 || windowHeight <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0) {
        return 1;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // On a 2560x720 window with a 1280x720 reference the logs are 1 and 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    const float byWidth = std::log2(static_cast<float>(windowWidth) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(windowHeight) / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

} // namespace tf
