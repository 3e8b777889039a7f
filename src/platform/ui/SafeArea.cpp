/*
 * At start and in every late update, stretches the rect over its parent less the horizontal safe
 * inset on both sides. This overwrites the rect's anchors, pivot, size and position, so other
 * changes to them do not last.
 */
#include "platform/ui/SafeArea.h"

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace tf {

void SafeArea::apply()
{
    const Canvas* canvas = UiLayout::rootCanvasOf(gameObject());
    Ref<RectTransform> rect = gameObject().getComponent<RectTransform>();
    if (!canvas || !rect) {
        return;
    }
    const float scale = canvas->scaleFactor(Screen::width(), Screen::height());
    // Pixels to canvas units: 90 pixels at a scale of 1.5 are 60 units.
    const float inset = scale > 0 ? Screen::safeInsetX() / scale : 0;
    rect->stretch(Vec2(inset, 0), Vec2(inset, 0));
}

} // namespace tf
