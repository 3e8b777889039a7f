/*
 * Builds the list of enemies a player could know of, from the live camera views and the minimap's
 * dots. A look clears the flags of the last one, searches through the cameras, reads the map, and
 * then drops entries whose place is seen to be empty. That order matters: the map reader leaves
 * alone what a camera has just confirmed, and the pruning needs both flags fresh. Sightings and
 * dots meet in one entry because both are keyed by the object that carries the map icon. Dots
 * found standing over nothing go to a second list, which keeps the map from bringing them straight
 * back.
 */
#include "tools/autopilot/AutopilotSight.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/GunSightCamera.h"
#include "platform/kits/MapIcon.h"
#include "platform/kits/MiniMap.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"

namespace tools {

namespace {

// Enemy tanks are looked up by the tags E1 to E10.
constexpr int kSlots = 10;
// Where a shell strikes a tank and where a dot's tank is taken to stand, above its ground.
constexpr float kTankMiddle = 1.2f;
// Fog thicker than this between the eye and a tank hides it.
constexpr float kFogVisibility = 0.15f;
// Heavier free bodies are tanks thrown by a blast, not shells.
constexpr float kShellMass = 100;

bool isUnder(const tf::GameObject* obj, const tf::GameObject& ancestor)
{
    // The object itself counts as under the ancestor, and a null object gives false, so callers
    // may pass the owner of a missing collider as null.
    for (; obj; obj = obj->parent()) {
        if (obj == &ancestor) {
            return true;
        }
    }
    return false;
}

// The tank is drawn by camera: some mesh of it is shown on a layer the camera draws. Walks the
// active tree and stops at the first such mesh: gathering every renderer of the tank for each
// look was a few per cent of a headless run.
bool drawnBy(const tf::Camera& camera, const tf::GameObject& body)
{
    if (!body.activeInHierarchy()) {
        return false;
    }
    for (const auto& c : body.components()) {
        const auto* r = dynamic_cast<const tf::MeshRenderer*>(c.get());
        // The range check on the layer keeps the shift inside the 32 bits of the mask.
        if (r && !r->destroyed() && r->isActiveAndEnabled() && r->mesh && r->layer >= 0 &&
            r->layer < 32 && camera.draws(1u << r->layer)) {
            return true;
        }
    }
    for (const auto& child : body.children()) {
        if (drawnBy(camera, *child)) {
            return true;
        }
    }
    return false;
}

// Another view is drawn over camera's at the screen point (top-left origin): the minimap over
// the main view, a full-screen sight over everything below it.
bool coveredAt(const tf::Camera& camera, const tf::Vec3& p, int w, int h)
{
    for (const tf::Camera* other : tf::findObjectsOfType<tf::Camera>()) {
        // Only a camera of strictly greater depth covers; one that clears depth alone leaves the
        // picture beneath it showing, so it is passed over.
        if (other == &camera || !other->isActiveAndEnabled() || other->depth <= camera.depth ||
            other->clearFlags == tf::Camera::ClearFlags::DepthOnly) {
            continue;
        }
        const tf::PixelRect r = other->pixelRect(w, h);
        // The pixel rect counts y from the bottom while the point counts from the top. With h
        // 1080, r.y 880 and r.h 200 the top is 0, so the view covers y from 0 to 200.
        const float top = static_cast<float>(h - r.y - r.h);
        if (p.x >= static_cast<float>(r.x) && p.x <= static_cast<float>(r.x + r.w) && p.y >= top &&
            p.y <= top + static_cast<float>(r.h)) {
            return true;
        }
    }
    return false;
}

// What a map icon marks: the nearest ancestor (or the object) carrying one.
tf::GameObject& enemyRoot(tf::GameObject& body)
{
    // The walk goes upwards so that a body below the icon's object shares the entry its dot uses;
    // with no icon on the way up, the body is its own key.
    for (tf::GameObject* o = &body; o; o = o->parent()) {
        if (o->getComponent<tf::MapIcon>()) {
            return *o;
        }
    }
    return body;
}

// Returns the first enabled non-trigger collider on the object itself, not on its children, or
// null. The camera search skips bodies that have none.
const tf::Collider* solidCollider(const tf::GameObject& obj)
{
    // getComponents' order and rule, without building its list.
    for (const auto& comp : obj.components()) {
        const auto* c = dynamic_cast<const tf::Collider*>(comp.get());
        if (c && !c->destroyed() && c->enabled() && !c->isTrigger()) {
            return c;
        }
    }
    return nullptr;
}

std::vector<const tf::Camera*> liveCameras()
{
    std::vector<const tf::Camera*> out;
    if (const tf::Camera* main = tf::Camera::main()) {
        out.push_back(main);
    }
    for (const tf::GunSightCamera* sight : tf::findObjectsOfType<tf::GunSightCamera>()) {
        const tf::Camera* c = sight->camera();
        // The main camera may also belong to a gun sight; the find keeps it from being searched
        // twice.
        if (c && c->isActiveAndEnabled() && std::find(out.begin(), out.end(), c) == out.end()) {
            out.push_back(c);
        }
    }
    return out;
}

// Shells in flight (light free bodies) are no cover.
bool isShell(const tf::RaycastHit& hit)
{
    const tf::Rigidbody* body = hit.rigidbody;
    return body && !body->isKinematic() && body->mass() < kShellMass;
}

// Nothing but the player's own tank, shells and triggers lies on the straight line up to within
// `slack` of to; hitting `target` (when given) counts as reaching it.
bool unobstructed(const tf::Vec3& from, const tf::Vec3& to, const tf::GameObject& playerTank,
                  const tf::GameObject* target, float slack)
{
    const tf::Vec3 d = to - from;
    const float length = glm::length(d);
    // Stops here because the direction below is divided by the length.
    if (length < 1e-3f) {
        return true;
    }
    auto& physics = tf::Engine::current().system<tf::PhysicsWorld>();
    // The filter makes the ray pass through the player's tank and shells, so the hit that comes
    // back is the first thing that can really block the view.
    const auto cover = [&playerTank](const tf::RaycastHit& hit) {
        return !isUnder(hit.collider ? &hit.collider->gameObject() : nullptr, playerTank) &&
               !isShell(hit);
    };
    tf::RaycastHit hit;
    if (!physics.raycastFirst(from, d / length, length, hit, cover)) {
        return true;
    }
    if (target && isUnder(hit.collider ? &hit.collider->gameObject() : nullptr, *target)) {
        return true;
    }
    // With length 50 and slack 2, a hit at 48.5 still counts as reaching the point, while one at
    // 47 blocks it.
    return hit.distance >= length - slack;
}

} // namespace

tf::Vec3 AutopilotSight::aimPoint(const tf::GameObject& body)
{
    if (const tf::Collider* c = solidCollider(body)) {
        return c->worldBounds().center();
    }
    return body.transform().position() + tf::Vec3(0, kTankMiddle, 0);
}

bool AutopilotSight::clearLine(const tf::Vec3& from, const tf::GameObject& body,
                               const tf::GameObject& playerTank)
{
    // The aim point normally lies inside the tank, so the ray meets the tank's own collider first;
    // passing the body as target makes that hit a success.
    return unobstructed(from, aimPoint(body), playerTank, &body, 0.5f);
}

bool AutopilotSight::onScreen(const tf::Camera& camera, const tf::Vec3& point, float range)
{
    const int w = tf::Screen::width();
    const int h = tf::Screen::height();
    const tf::Vec3 p = camera.worldToScreenPoint(point, w, h);
    const float distance = glm::length(point - camera.position());
    // Depth is tested before the rectangle, since a point outside the clip planes is not drawn
    // wherever it projects to.
    if (p.z < camera.nearClip || p.z > camera.farClip || distance > range) {
        return false;
    }
    const tf::PixelRect r = camera.pixelRect(w, h);
    const float top = static_cast<float>(h - r.y - r.h);
    if (p.x < static_cast<float>(r.x) || p.x > static_cast<float>(r.x + r.w) || p.y < top ||
        p.y > top + static_cast<float>(r.h) || coveredAt(camera, p, w, h)) {
        return false;
    }
    if (tf::RenderSettings::fog && camera.allowFog) {
        // Visibility falls with the square of density times distance. At density 0.01 a tank 100
        // away keeps exp(-1), about 0.37, and is seen; at 150 it keeps about 0.11 and is hidden.
        const float x = tf::RenderSettings::fogDensity * distance;
        if (std::exp(-x * x) < kFogVisibility) {
            return false;
        }
    }
    return true;
}

KnownEnemy& AutopilotSight::entryFor(tf::GameObject& root)
{
    for (KnownEnemy& e : known_) {
        if (e.root.get() == &root) {
            return e;
        }
    }
    // The reference points into the vector, so it must not be held across another call that may
    // add an entry. The new entry keeps lastSeen at -1 until a camera sees it.
    KnownEnemy& e = known_.emplace_back();
    e.root = tf::Ref<tf::GameObject>(root);
    return e;
}

void AutopilotSight::note(tf::GameObject& body, const tf::Vec3& point, float now, bool special)
{
    tf::GameObject& root = enemyRoot(body);
    // A real sighting lifts the ban on the dot, so the map may place this enemy again at once.
    std::erase_if(staleIcons_, [&](const StaleIcon& s) { return s.root.get() == &root; });
    KnownEnemy& e = entryFor(root);
    if (e.inView) {
        return; // seen through another camera this frame
    }
    // Blends 30% of the measured speed into the old one to damp jitter: from rest, 1 unit in 0.1 s
    // measures 10 and gives 3. A gap of a second or more restarts from zero, and a nearly zero gap
    // leaves the velocity alone, which avoids dividing by it.
    if (e.lastSeen >= 0 && now - e.lastSeen > 1e-4f && now - e.lastSeen < 1.0f) {
        const tf::Vec3 measured = (point - e.position) / (now - e.lastSeen);
        e.velocity = glm::mix(e.velocity, measured, 0.3f);
    } else if (e.lastSeen < 0 || now - e.lastSeen >= 1.0f) {
        e.velocity = tf::Vec3(0);
    }
    e.body = tf::Ref<tf::GameObject>(body);
    e.position = point;
    e.lastSeen = now;
    e.inView = true;
    e.special = special;
}

void AutopilotSight::lookThrough(const tf::Camera& camera, const tf::GameObject& playerTank,
                                 float now)
{
    const auto lookFor = [&](const std::string& tag, bool special) {
        for (tf::GameObject* body : tf::GameObject::findGameObjectsWithTag(tag)) {
            // The tests that need no ray come first, so the line of sight is cast only for bodies
            // that are drawn and solid.
            if (isUnder(body, playerTank) || !solidCollider(*body) || !drawnBy(camera, *body)) {
                continue;
            }
            const tf::Vec3 point = aimPoint(*body);
            if (onScreen(camera, point, sightRange) &&
                clearLine(camera.position(), *body, playerTank)) {
                note(*body, point, now, special);
            }
        }
    };
    for (int n = 1; n <= kSlots; ++n) {
        lookFor("E" + std::to_string(n), false);
    }
    lookFor("Truck", true);
    lookFor("oiltank", true);
}

bool AutopilotSight::inSight(const tf::Vec3& point, const tf::GameObject& playerTank, float range,
                             float slack)
{
    for (const tf::Camera* c : liveCameras()) {
        // One view is enough. No target is given, so whatever stands at the point must be hit
        // within slack of it.
        if (onScreen(*c, point, range) &&
            unobstructed(c->position(), point, playerTank, nullptr, slack)) {
            return true;
        }
    }
    return false;
}

bool AutopilotSight::isEnemyMark(const tf::MapIcon& icon)
{
    const tf::Color c = icon.colour;
    // Green and blue must both be low: (0.9, 0.2, 0.2) passes, while a yellow (0.9, 0.9, 0.2)
    // fails on green.
    return icon.shape == tf::MapIconShape::Dot && c.r > 0.6f && c.g < 0.4f && c.b < 0.4f;
}

void AutopilotSight::readMap(const tf::MiniMap& map, const tf::GameObject& playerTank,
                             const tf::NavMesh* ground, float now)
{
    const tf::Vec3 eye = playerTank.transform().position();
    for (tf::MapIcon* icon : map.drawnIcons()) {
        tf::GameObject& owner = icon->gameObject();
        const tf::GameObject* mark = icon->marker();
        if (!mark || isUnder(&owner, playerTank) || !isEnemyMark(*icon) || isStale(owner, now)) {
            continue;
        }
        KnownEnemy& e = entryFor(owner);
        // Set before the inView test, so an enemy both seen and mapped carries both flags, while
        // its more exact seen position is kept.
        e.onMap = true;
        if (e.inView) {
            continue;
        }
        // The map looks straight down: the dot gives the place, the known ground the height.
        const tf::Vec3 drawn = mark->transform().position();
        // The player's height is only the starting guess for the ground search, and it stays when
        // there is no mesh or no point is found.
        tf::Vec3 place(drawn.x, eye.y, drawn.z);
        if (const std::optional<tf::NavPoint> on = ground ? ground->nearestPoint(place)
                                                          : std::nullopt) {
            place.y = on->position.y;
        }
        // Lifted to the middle of a tank so that later sight checks aim there and not at the
        // ground.
        e.position = place + tf::Vec3(0, kTankMiddle, 0);
        e.velocity = tf::Vec3(0);
    }
}

bool AutopilotSight::isStale(const tf::GameObject& root, float now) const
{
    return std::any_of(staleIcons_.begin(), staleIcons_.end(), [&](const StaleIcon& s) {
        return s.root.get() == &root && now - s.since < staleFor;
    });
}

void AutopilotSight::forgetEmptyPlaces(const std::vector<const tf::Camera*>& cameras,
                                       const tf::GameObject& playerTank, float now)
{
    // Uses the same limit as isStale, so an entry is removed just when it stops having effect.
    std::erase_if(staleIcons_, [&](const StaleIcon& s) { return now - s.since >= staleFor; });
    std::erase_if(known_, [&](const KnownEnemy& e) {
        if (!e.root) {
            return true;
        }
        if (e.inView) {
            return false;
        }
        // Only an enemy once seen on screen and now off the map fades with time; one known from
        // its dot alone stays until its place is looked at.
        if (!e.onMap && e.lastSeen >= 0 && now - e.lastSeen > memorySeconds) {
            return true;
        }
        const bool empty = std::any_of(cameras.begin(), cameras.end(), [&](const tf::Camera* c) {
            return onScreen(*c, e.position, checkRange) &&
                   unobstructed(c->position(), e.position, playerTank, nullptr, 2.0f);
        });
        // The entry goes either way, but a dot still drawn would recreate it at the next look, so
        // its root is noted with the time.
        if (empty && e.onMap) {
            staleIcons_.push_back({e.root, now});
        }
        return empty;
    });
}

void AutopilotSight::look(const tf::GameObject& playerTank, const tf::MiniMap* map, float now,
                          const tf::NavMesh* ground)
{
    for (KnownEnemy& e : known_) {
        e.inView = false;
        e.onMap = false;
    }
    // A look only reads the world: its rays share one sync.
    const tf::PhysicsWorld::HeldView held(tf::Engine::current().system<tf::PhysicsWorld>());
    const std::vector<const tf::Camera*> cameras = liveCameras();
    // The same camera list serves the search and the pruning, so a place is judged empty by the
    // very views that were searched.
    for (const tf::Camera* c : cameras) {
        lookThrough(*c, playerTank, now);
    }
    if (map && map->isActiveAndEnabled()) {
        readMap(*map, playerTank, ground, now);
    }
    // Must come last: before the search, inView would still be false and a tank in plain sight
    // could be dropped as an empty place.
    forgetEmptyPlaces(cameras, playerTank, now);
}

} // namespace tools
