/*
 * Each frame lateUpdate() projects the owners of the living labels to the screen, lets edgePlace()
 * find a border spot for those out of view, moves it off the map with keepOff() and puts a pooled
 * arrow there. The two static functions work in pixels, while size and margin are in canvas units,
 * so these are multiplied by the canvas scale on the way in and the resulting place is divided by
 * it on the way out.
 */
#include "platform/kits/OffscreenMarkers.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/render/Camera.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace tf {

bool OffscreenMarkers::edgePlace(const Vec3& p, const Vec2& screen, float margin, Vec2& at,
                                 float& degrees)
{
    const bool inView = p.z > 0 && p.x >= 0 && p.x <= screen.x && p.y >= 0 && p.y <= screen.y;
    if (inView) {
        return false;
    }
    const Vec2 centre = screen * 0.5f;
    Vec2 d = Vec2(p.x, p.y) - centre;
    if (p.z <= 0) {
        d = -d; // behind: the projection is mirrored
        // A point straight behind gives no direction; down is chosen, so the arrow sits at the
        // bottom, turned 180 degrees.
        if (glm::length(d) < 1e-3f) {
            d = Vec2(0, 1);
        }
    }
    const Vec2 half = centre - Vec2(margin);
    // The smaller ratio is the border reached first. On 1920 x 1080 with margin 40, a point at
    // (2880, 540) has d = (1920, 0), so k = 920 / 1920 and the marker lands at (1880, 540), turned
    // 90 degrees.
    const float k = std::min(half.x / std::max(std::abs(d.x), 1e-4f),
                             half.y / std::max(std::abs(d.y), 1e-4f));
    at = centre + d * k;
    degrees = glm::degrees(std::atan2(d.x, -d.y));
    return true;
}

Vec2 OffscreenMarkers::keepOff(const Vec2& at, const Rect2D& avoid, const Vec2& screen,
                               float margin, float clearance)
{
    const float left = avoid.x - clearance, right = avoid.x + avoid.w + clearance;
    const float top = avoid.y - clearance, bottom = avoid.y + avoid.h + clearance;
    if (at.x <= left || at.x >= right || at.y <= top || at.y >= bottom) {
        return at;
    }
    Vec2 best = at;
    float shortest = -1;
    const auto consider = [&](Vec2 to, float along, float limit) {
        const float moved = glm::length(to - at);
        // The coordinate that moved is along; a candidate too near its screen edge is dropped, and
        // shortest stays negative until one is taken.
        if (along >= margin && along <= limit - margin && (shortest < 0 || moved < shortest)) {
            best = to;
            shortest = moved;
        }
    };
    // With a grown area from x 1578 to 1922 and y -2 to 342, on 1920 x 1080 with margin 40, a
    // marker at (1880, 100) can go left by 302 or down by 242; it goes down, to (1880, 342).
    consider({left, at.y}, left, screen.x);
    consider({right, at.y}, right, screen.x);
    consider({at.x, top}, top, screen.y);
    consider({at.x, bottom}, bottom, screen.y);
    return best;
}

Image& OffscreenMarkers::marker(std::size_t i)
{
    // The pool grows on demand and never shrinks, so arrows are reused from frame to frame.
    while (pool_.size() <= i) {
        GameObject& o = gameObject().addChild("EnemyArrow");
        RectTransform& r = o.addComponent<RectTransform>();
        r.anchorMin = r.anchorMax = Vec2(0, 0);
        r.sizeDelta = Vec2(size, size * 0.8f);
        Image& img = o.addComponent<Image>();
        img.color = color;
        static const TexturePtr arrow = ProceduralTextures::arrowHead(32);
        img.texture = arrow;
        img.raycastTarget = false;
        pool_.emplace_back(img);
    }
    return *pool_[i];
}

void OffscreenMarkers::lateUpdate()
{
    const Camera* cam = Camera::main();
    const Canvas* canvas = UiLayout::rootCanvasOf(gameObject());
    const GameObject* hud = showWith.get();
    std::size_t used = 0;
    if (cam && canvas && (!hud || hud->activeInHierarchy())) {
        const Vec2 screen(static_cast<float>(Screen::width()),
                          static_cast<float>(Screen::height()));
        const float scale = canvas->scaleFactor(Screen::width(), Screen::height());
        const RectTransform* map = avoid.get();
        const bool mapShown = map && map->gameObject().activeInHierarchy();
        const Rect2D mapArea = mapShown ? map->screenRect(Screen::width(), Screen::height())
                                        : Rect2D{};
        for (const FloatingLabel* label : FloatingLabel::living()) {
            const GameObject& o = label->gameObject();
            const Transform* owner = o.transform().parent();
            if (!owner || !o.activeInHierarchy() || !label->enabled() || label->value <= 0) {
                continue;
            }
            const Vec3 p = cam->worldToScreenPoint(owner->position(), Screen::width(),
                                                   Screen::height());
            Vec2 at;
            float degrees = 0;
            if (!edgePlace(p, screen, margin * scale, at, degrees)) {
                continue;
            }
            if (mapShown) {
                at = keepOff(at, mapArea, screen, margin * scale, size * 0.5f * scale);
            }
            Image& img = marker(used++);
            img.gameObject().setActive(true);
            Ref<RectTransform> r = img.gameObject().getComponent<RectTransform>();
            r->anchoredPosition = at / scale; // canvas units from the top left, y down
            img.gameObject().transform().setLocalEulerAngles(Vec3(0, 0, degrees));
        }
    }
    // Arrows left over from a busier frame are switched off; with the HUD hidden used is still 0,
    // so this clears them all.
    for (std::size_t i = used; i < pool_.size(); ++i) {
        if (Image* img = pool_[i].get(); img && img->gameObject().activeSelf()) {
            img->gameObject().setActive(false);
        }
    }
}

} // namespace tf
