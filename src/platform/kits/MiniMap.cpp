/*
 * Runs a camera as a top-down map view. awake() finds or adds the camera, start() settles which
 * camera draws which layers, and lateUpdate() then places the view over the target, fits it to the
 * HUD rect and copies viewRadius and height, so these can change while the game runs. drawnIcons()
 * draws nothing itself; it tests the icons against the camera's current bounds.
 */
#include "platform/kits/MiniMap.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/kits/KitPrefabs.h"
#include "platform/kits/MapIcon.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace tf {

namespace {
constexpr std::uint32_t mapBit = 1u << KitPrefabs::mapLayer;
constexpr std::uint32_t mapOnlyBits = mapBit | (1u << KitPrefabs::mapGroundLayer);
} // namespace

Camera* MiniMap::camera() const
{
    return camera_.get();
}

void MiniMap::awake()
{
    camera_ = getComponent<Camera>();
    if (!camera_) {
        camera_ = Ref<Camera>(gameObject().addComponent<Camera>());
    }
    Camera& c = *camera_;
    c.orthographic = true;
    c.depth = 5;
    c.clearFlags = Camera::ClearFlags::SolidColor;
    c.backgroundColor = Color{0.16f, 0.2f, 0.18f, 1};
    // Three heights reach well below the target: with height 80 the view ends 240 down, 160 under
    // the target's level.
    c.farClip = height * 3;
    // The streets seen from above hardly change: the renderer keeps their picture for a few
    // frames and draws only the markers fresh.
    c.worldFrames = 10;
    c.liveLayers = mapBit;
}

void MiniMap::start()
{
    Camera* own = camera_.get();
    if (own) {
        own->cullingMask &= ~hiddenLayers;
    }
    // Both map-only layers are taken out, markers and map ground. The pass covers the cameras that
    // exist when start() runs.
    Engine::current().forEachRoot([own](const GameObject& root) {
        root.forEachInTree(true, [own](const GameObject& o) {
            for (const auto& comp : o.components()) {
                auto* c = dynamic_cast<Camera*>(comp.get());
                if (c && c != own && !c->destroyed()) {
                    c->cullingMask &= ~mapOnlyBits;
                }
            }
        });
    });
}

void MiniMap::onEnable()
{
    if (Camera* c = camera_.get()) {
        c->setEnabled(true);
        c->redrawWorld();
    }
}

void MiniMap::onDisable()
{
    if (Camera* c = camera_.get()) {
        c->setEnabled(false);
    }
}

void MiniMap::place()
{
    const GameObject* t = target.get();
    // The stored pointer is only compared, never followed. Losing the target also counts as a
    // change, after which the view stays where it was.
    if (t != placedFor_) {
        placedFor_ = t;
        if (Camera* c = camera_.get()) {
            c->redrawWorld();
        }
    }
    if (!t) {
        return;
    }
    float yaw = 0;
    if (rotateWithTarget) {
        const Vec3 f = t->transform().forward();
        yaw = glm::degrees(std::atan2(f.x, f.z));
    }
    // Looking down, with the map's up along the world's +Z (or the target's heading).
    transform().setPositionAndRotation(t->transform().position() + Vec3(0, height, 0),
                                       quatFromEuler(Vec3(90, yaw, 0)));
}

void MiniMap::fitViewport()
{
    Camera* c = camera_.get();
    const RectTransform* r = viewRect.get();
    if (!c || !r) {
        return;
    }
    const int w = Screen::width();
    const int h = Screen::height();
    const Rect2D s = r->screenRect(w, h);
    // An empty rect or screen keeps the last viewport and spares the divisions below a zero.
    if (s.w <= 0 || s.h <= 0 || w <= 0 || h <= 0) {
        return;
    }
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    // The rect is measured from the top, the viewport from the bottom: on a screen 1000 high, s.y
    // = 20 and s.h = 200 give 1 - 0.22 = 0.78 as the lower edge.
    c->rect = ViewportRect{s.x / fw, 1 - (s.y + s.h) / fh, s.w / fw, s.h / fh};
}

void MiniMap::lateUpdate()
{
    place();
    fitViewport();
    if (Camera* c = camera_.get()) {
        c->orthographicSize = viewRadius;
        c->farClip = height * 3;
    }
}

std::vector<MapIcon*> MiniMap::drawnIcons() const
{
    std::vector<MapIcon*> out;
    const Camera* c = camera_.get();
    if (!c || !c->isActiveAndEnabled() || !c->draws(mapBit)) {
        return out;
    }
    const float halfH = c->orthographicSize;
    const float halfW = halfH * c->aspect(Screen::width(), Screen::height());
    for (MapIcon* icon : findObjectsOfType<MapIcon>()) {
        const GameObject* m = icon->marker();
        if (!icon->isActiveAndEnabled() || !icon->shown() || !m || !m->activeInHierarchy()) {
            continue;
        }
        // In the map's own space x and y span the picture and z is the depth, which is ignored.
        // The test takes the marker's centre, so one with only its rim in view is not listed.
        const Vec3 local = transform().inverseTransformPoint(m->transform().position());
        if (std::abs(local.x) <= halfW && std::abs(local.y) <= halfH) {
            out.push_back(icon);
        }
    }
    return out;
}

} // namespace tf
