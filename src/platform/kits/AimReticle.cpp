/*
 * Each late update traces the arc of a shell leaving the current gun's muzzle, moves the ring
 * image to the screen point where it lands, and hides the ring whenever place() returns false.
 * trace() cuts the arc into straight segments and firstHit() casts a ray along each, stepping past
 * the gun's own tank. The ring's colour comes from isTarget(), which searches the living
 * FloatingLabels for one whose parent contains the struck collider.
 */
#include "platform/kits/AimReticle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/kits/TankController.h"
#include "platform/kits/TankGun.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace tf {

namespace {

// An object counts as under itself, and a null root gives false, so with nothing to ignore the
// first hit stands.
bool isUnder(const GameObject& o, const GameObject* root)
{
    for (const GameObject* p = &o; p && root; p = p->parent()) {
        if (p == root) {
            return true;
        }
    }
    return false;
}

// The first collider on the segment that is not part of ignore, with the point it is met at;
// the own tank's pieces are stepped past (a few at most).
const Collider* firstHit(PhysicsWorld& world, const Vec3& from, const Vec3& to,
                         const GameObject* ignore, Vec3& point)
{
    Vec3 start = from;
    // Four casts at most: three own pieces can be stepped past and a fourth hit still reported. If
    // the fourth is an own piece too, the segment counts as empty.
    for (int passes = 0; passes < 4; ++passes) {
        const Vec3 d = to - start;
        const float length = glm::length(d);
        // Guards the division below against a segment of almost no length.
        if (length < 1e-4f) {
            return nullptr;
        }
        const Vec3 dir = d / length;
        RaycastHit hit;
        if (!world.raycast(start, dir, length, hit) || !hit.collider) {
            return nullptr;
        }
        if (!isUnder(hit.collider->gameObject(), ignore)) {
            point = hit.point;
            return hit.collider;
        }
        // Restarts a little beyond the own piece, so the next cast does not meet the same surface
        // point again.
        start = hit.point + dir * 0.05f;
    }
    return nullptr;
}

} // namespace

AimReticle::Impact AimReticle::trace(PhysicsWorld& world, const Vec3& from, const Vec3& velocity,
                                     const Vec3& gravity, const GameObject* ignore, float seconds,
                                     float stepSeconds)
{
    // The floor keeps the division below finite and bounds the work: 3 seconds of flight can take
    // no more than 3000 steps.
    stepSeconds = std::max(stepSeconds, 1e-3f);
    // Nothing moves between the arc's segments: one sync of the world serves them all.
    const PhysicsWorld::HeldView held(world);
    Vec3 at = from;
    Vec3 v = velocity;
    // A part step is rounded up, so 0.12 / 0.05 = 2.4 gives 3 steps. The small subtraction keeps a
    // quotient that rounding left a hair above a whole number from adding one: 3 / 0.05 stays at
    // 60.
    const int steps = static_cast<int>(std::ceil(seconds / stepSeconds - 1e-3f));
    for (int i = 0; i < steps; ++i) {
        // The segment's end as the shell's own motion gives it, so the ring sits where the
        // shell drops, not where the barrel's line meets the ground.
        const Vec3 next = at + v * stepSeconds + 0.5f * gravity * stepSeconds * stepSeconds;
        // Advanced only after next is computed, because the half-gravity term there expects the
        // velocity at the segment's start.
        v += gravity * stepSeconds;
        // Here at is both the segment's start and the output. That works because firstHit() copies
        // from before it writes point, and writes point only when it returns a collider.
        if (const Collider* c = firstHit(world, at, next, ignore, at)) {
            return {at, c};
        }
        at = next;
    }
    return {at, nullptr};
}

bool AimReticle::isTarget(const Collider& c)
{
    for (const FloatingLabel* label : FloatingLabel::living()) {
        const GameObject& o = label->gameObject();
        const GameObject* owner = o.parent();
        // The label hangs below the object it describes, so a hit on any piece under that parent
        // counts. An emptied or hidden bar does not make a target.
        if (owner && label->value > 0 && o.activeInHierarchy() && isUnder(c.gameObject(), owner)) {
            return true;
        }
    }
    return false;
}

// An explicitly set gun wins, then the last one found while it stays active; otherwise the scene
// is searched again, on each call until a gun fits.
TankGun* AimReticle::currentGun()
{
    if (TankGun* g = gun.get()) {
        return g;
    }
    TankGun* f = found_.get();
    if (f && f->gameObject().activeInHierarchy()) {
        return f;
    }
    // The player's gun: the one whose tank is not driven from outside.
    static std::vector<TankGun*> guns;
    findObjectsOfType(guns);
    // Cleared first, so a search without a match returns null and not the inactive gun found
    // earlier.
    found_ = Ref<TankGun>();
    for (TankGun* g : guns) {
        if (const TankController* t = g->tank(); t && !t->externallyDriven) {
            found_ = Ref<TankGun>(g);
            break;
        }
    }
    return found_.get();
}

bool AimReticle::place(Image& img)
{
    const GameObject* shown = showWith.get();
    if (shown && !shown->activeInHierarchy()) {
        return false;
    }
    TankGun* g = currentGun();
    const GameObject* muzzle = g ? g->barrelOut.get() : nullptr;
    const ChaseCamera* chase = g ? g->chaseCamera() : nullptr;
    const Camera* cam = Camera::main();
    PhysicsWorld* world = Engine::current().findSystem<PhysicsWorld>();
    const Canvas* canvas = UiLayout::rootCanvasOf(gameObject());
    if (!muzzle || !chase || !cam || cam != chase->viewCamera() || !world || !canvas) {
        return false;
    }
    const Ammunition* a = g->selected();
    const float speed = a ? static_cast<float>(a->velocity) : 150.0f;
    // The whole tank is ignored, not just the gun, or the arc could end on its own hull right at
    // the muzzle. A gun without a tank ignores its own object.
    const GameObject* own = g->tank() ? &g->tank()->gameObject() : &g->gameObject();
    const Impact impact = trace(*world, muzzle->transform().position(),
                                muzzle->transform().forward() * speed, world->gravity(), own,
                                maxSeconds, stepSeconds);
    const int w = Screen::width();
    const int h = Screen::height();
    const Vec3 p = cam->worldToScreenPoint(impact.point, w, h);
    if (p.z <= 0) {
        return false;
    }
    const float scale = canvas->scaleFactor(w, h);
    if (Ref<RectTransform> r = img.gameObject().getComponent<RectTransform>()) {
        // With a scale factor of 2, screen pixel (800, 600) becomes canvas position (400, 300).
        r->anchoredPosition = Vec2(p.x, p.y) / scale; // canvas units from the top left, y down
    }
    img.color = impact.collider && isTarget(*impact.collider) ? onTarget : clear;
    return true;
}

void AimReticle::lateUpdate()
{
    Image* img = ring.get();
    if (!img) {
        return;
    }
    // Evaluated while the ring is hidden too, since this is what brings it back. The active state
    // is touched only when it changes.
    const bool on = place(*img);
    if (img->gameObject().activeSelf() != on) {
        img->gameObject().setActive(on);
    }
}

} // namespace tf
