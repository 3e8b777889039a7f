/*
 * Measures the battle controls once at their unscaled size, then derives from those measurements
 * one scale for the whole node and a minimum font size for its labels. arrange() does the
 * measuring, mirroring and fading and must run only once, since a second run would flip the
 * controls back, fade them further and record enlarged fonts as base sizes. Later changes of
 * canvas size go through fit() alone, which works from the stored values.
 */
#include "game/controls/TouchLayout.h"

#include <algorithm>
#include <limits>

#include "game/settings/GameSettings.h"
#include "platform/core/GameObject.h"
#include "platform/kits/Joystick.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace game {

namespace {

bool cornerAnchored(const tf::RectTransform& r)
{
    // Coinciding anchors pin the rect to a single point, which lets arrange() read sizeDelta as
    // the control's size. A centre anchor passes too.
    return r.anchorMin == r.anchorMax;
}

void fade(tf::GameObject& control, float opacity)
{
    for (tf::Image* image : control.getComponentsInChildren<tf::Image>(true)) {
        // Multiplying keeps the images' relative transparency: alpha 0.5 at opacity 0.6 becomes
        // 0.3.
        image->color.a *= opacity;
    }
    if (tf::Joystick* stick = control.getComponent<tf::Joystick>().get()) {
        stick->idleAlpha *= opacity;
        stick->heldAlpha = opacity;
    }
}

} // namespace

float TouchLayout::unitsPerDpOn(float dpi, float windowHeight, float canvasHeight)
{
    if (dpi <= 0 || windowHeight <= 0) {
        return unitsPerDp;
    }
    // A dp is 1/160 inch: dpi / 160 pixels, each canvasHeight / windowHeight units.
    return std::max(unitsPerDp, dpi / 160 * canvasHeight / windowHeight);
}

float TouchLayout::fittedScale(float chosen, float smallestTarget, float stackHeight,
                               float canvasHeight, float dp)
{
    float s = chosen;
    if (stackHeight > 0) {
        s = std::min(s, (canvasHeight - topRow) / stackHeight);
    }
    if (smallestTarget > 0) {
        // Applied after the room limit so that it wins. For a chosen 1.2, a 520-unit stack on a
        // 720-unit canvas allows 468 / 520 = 0.9, but a 60-unit control at 4/3 units per dp needs
        // 64 / 60, so about 1.07 is returned.
        s = std::max(s, minTargetDp * dp / smallestTarget);
    }
    return s;
}

void TouchLayout::mirror(tf::RectTransform& rect)
{
    if (!cornerAnchored(rect)) {
        return;
    }
    // A control with anchor and pivot x of 1 at position -40 ends with both at 0 and position 40,
    // the same margin on the other side.
    rect.anchorMin.x = rect.anchorMax.x = 1 - rect.anchorMin.x;
    rect.pivot.x = 1 - rect.pivot.x;
    rect.anchoredPosition.x = -rect.anchoredPosition.x;
}

void TouchLayout::arrange(tf::GameObject* turretArea)
{
    const GameSettingsValues& v = GameSettings::values();
    chosen_ = float(v.hudScale) / 100.0f;
    // With no touchable control this huge value stays, and the 48 dp floor it yields is
    // practically 0.
    smallestTarget_ = std::numeric_limits<float>::max();
    stackHeight_ = 0;
    for (const auto& child : gameObject().children()) {
        tf::RectTransform* r = child->getComponent<tf::RectTransform>().get();
        if (!r || !cornerAnchored(*r)) {
            continue;
        }
        if (child->getComponent<tf::PointerReceiver>()) {
            smallestTarget_ = std::min({smallestTarget_, r->sizeDelta.x, r->sizeDelta.y});
        }
        if (r->anchorMin.y == 1) {
            // A control 100 units tall with pivot y 1 at position y -30 counts as 130.
            stackHeight_ = std::max(stackHeight_,
                                    r->sizeDelta.y * r->pivot.y - r->anchoredPosition.y);
        }
        if (v.leftHanded) {
            mirror(*r);
        }
        fade(*child, float(v.buttonOpacity) / 100.0f);
    }
    if (turretArea && v.leftHanded) {
        mirror(*turretArea->getComponent<tf::RectTransform>());
    }
    for (tf::Text* t : gameObject().getComponentsInChildren<tf::Text>(true)) {
        texts_.push_back({tf::Ref<tf::Text>(t), t->fontSize});
    }
    fit(canvasSize());
}

tf::Vec2 TouchLayout::canvasSize() const
{
    const tf::Canvas* canvas = tf::UiLayout::rootCanvasOf(gameObject());
    if (!canvas) {
        return {};
    }
    const tf::Rect2D r = tf::UiLayout::canvasFrame(*canvas, tf::UiSystem::get().screenSize()).rect;
    return tf::Vec2(r.w, r.h);
}

void TouchLayout::fit(tf::Vec2 size)
{
    // Recorded even when the height is unusable, so lateUpdate() waits for a different size
    // instead of retrying every frame.
    fittedFor_ = size;
    if (size.y <= 0) {
        return;
    }
    const float dp = unitsPerDpOn(tf::Screen::dpi(), tf::UiSystem::get().screenSize().y, size.y);
    scale_ = fittedScale(chosen_, smallestTarget_, stackHeight_, size.y, dp);
    gameObject().getComponent<tf::RectTransform>()->scalesContent = true;
    gameObject().transform().setLocalScale(tf::Vec3(scale_, scale_, 1));
    // Labels keep to 14 dp even on a small HUD.
    const float minText = minTextDp * dp / scale_;
    for (const TextFloor& f : texts_) {
        if (tf::Text* t = f.text.get()) {
            // Starting from the base size lets a label shrink back when the scale grows. At scale
            // 0.8 and 4/3 units per dp the floor is about 23.3, which the node's scale brings back
            // to 14 dp.
            t->fontSize = std::max(f.baseSize, minText);
        }
    }
}

void TouchLayout::lateUpdate()
{
    const tf::Vec2 size = canvasSize();
    if (size != fittedFor_) {
        fit(size);
    }
}

} // namespace game
