#include "game/scenes/TutorialProps.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/data/LevelProps.h"
#include "game/data/TutorialData.h"
#include "game/scenes/PropModels.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"

namespace game {

namespace {

// Over the gameplay view and the gun sight, under the minimap.
constexpr float kDemoCameraDepth = 3;
// The demonstration's pass: each half takes this long, over this far, this high.
constexpr float kFlightLeg = 2.2f;
constexpr float kFlightHalfLength = 60;
constexpr float kFlightHeight = 24;

// Position and scale are in the parent's space. The new child is returned so that the caller can
// still turn or move it.
tf::GameObject& shape(tf::GameObject& parent, const std::string& name, tf::PrimitiveType type,
                      const tf::Vec3& at, const tf::Vec3& scale, const tf::Material& m)
{
    tf::GameObject& o = parent.addChild(name);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(scale);
    o.addComponent<tf::MeshRenderer>(type, m);
    return o;
}

tf::Material paint(tf::Color colour)
{
    tf::Material m;
    m.color = colour;
    return m;
}

// Unlit, so the colour stays the same in shadow and in sunlight.
tf::Material glow(tf::Color colour)
{
    tf::Material m;
    m.color = colour;
    m.unlit = true;
    return m;
}

// Yaw 0 faces +z, hence x before z in atan2: from the origin, a target at (10, 0, 0) gives 90
// degrees and one at (0, 0, 10) gives 0. Height is ignored.
float yawTowards(const tf::Vec3& from, const tf::Vec3& to)
{
    return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

} // namespace

tf::GameObject& buildDemoCamera(tf::GameObject& level, const DemoCameraData& data)
{
    tf::GameObject& o = level.addChild("DemoCamera");
    o.transform().setPosition(data.position);
    // Must follow setPosition, because the direction is worked out from where the camera stands.
    o.transform().lookAt(data.lookAt);
    tf::Camera& camera = o.addComponent<tf::Camera>();
    camera.fieldOfView = 50;
    camera.farClip = 900;
    camera.depth = kDemoCameraDepth;
    o.setActive(false);
    return o;
}

tf::GameObject& buildArrowSet(tf::GameObject& level, const std::vector<Pose>& arrows)
{
    tf::GameObject& set = level.addChild("ArrowSet");
    const tf::Material yellow = glow(tf::Color::fromHex(0xffd54a));
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        tf::GameObject& arrow = set.addChild("Arrow" + std::to_string(i + 1));
        // The small lift keeps the flat arrow from lying in the same plane as the ground, where
        // the two would flicker.
        arrow.transform().setPosition(arrows[i].position + tf::Vec3(0, 0.15f, 0));
        arrow.transform().setEulerAngles(arrows[i].eulerAngles());
        // A flat cone pointing along the arrow's forward, over a short shaft.
        shape(arrow, "Head", tf::PrimitiveType::Cone, {0, 0, 1.2f}, {3.2f, 2.4f, 0.3f}, yellow)
            .transform()
            .setLocalEulerAngles({90, 0, 0});
        shape(arrow, "Shaft", tf::PrimitiveType::Box, {0, 0, -0.8f}, {1.1f, 0.2f, 2.2f}, yellow);
        // The pulse sits on each arrow and not on the set, so an arrow swells about its own
        // centre; scaling the set would also shift the arrows along the ground.
        tf::Tween& beat = arrow.addComponent<tf::Tween>(tf::TweenKind::Pulse, 0.8f);
        beat.pulseScale = 1.2f;
        // The beat follows game time, so it slows and stops with it.
        beat.ignoreTimeScale = false;
    }
    // An empty pose list still yields a set, only without arrows.
    set.setActive(false);
    return set;
}

tf::GameObject& buildEnemyStandIn(tf::GameObject& level, const Pose& pose)
{
    tf::GameObject& o = level.addChild("Enemy2Dummy");
    o.transform().setPosition(pose.position);
    o.transform().setEulerAngles(pose.eulerAngles());
    o.setTag("OB");
    // The enemy's shape under a dull tarpaulin: nobody is in it yet.
    const tf::Material tarp = paint(tf::Color::fromHex(0x6f6a58));
    const tf::Material tracks = paint(tf::Color::fromHex(0x2a2a28));
    shape(o, "Hull", tf::PrimitiveType::BevelBox, {0, 0.85f, 0}, {3.2f, 1.1f, 5.2f}, tarp);
    shape(o, "TrackL", tf::PrimitiveType::Box, {-1.7f, 0.45f, 0}, {0.6f, 0.9f, 5.4f}, tracks);
    shape(o, "TrackR", tf::PrimitiveType::Box, {1.7f, 0.45f, 0}, {0.6f, 0.9f, 5.4f}, tracks);
    shape(o, "Turret", tf::PrimitiveType::BevelBox, {0, 1.85f, -0.2f}, {2.4f, 1.0f, 2.8f}, tarp);
    // One box encloses all the parts. Tracks centred at 1.7 and 0.6 wide reach 2.0 on each side,
    // hence 4 across, and 5.4 is their length. The centre at 1.2, half of 2.4, puts the bottom at
    // the root's own height.
    o.addComponent<tf::BoxCollider>(tf::Vec3(4, 2.4f, 5.4f)).setCenter({0, 1.2f, 0});
    return o;
}

tf::GameObject& buildTargetFire(tf::GameObject& level, const Pose& target)
{
    tf::GameObject& o = level.addChild("OilTankFire");
    o.transform().setPosition(target.position + tf::Vec3(0, 1.5f, 0));
    tf::ParticleSettings flames = tf::ParticlePresets::fire();
    o.addComponent<tf::ParticleSystem>(flames);
    tf::GameObject& smoke = o.addChild("Smoke");
    // Smoke starts 3 units above the flames, and as a child it is shown and hidden with them.
    smoke.transform().setLocalPosition({0, 3, 0});
    smoke.addComponent<tf::ParticleSystem>(tf::ParticlePresets::smoke());
    o.setActive(false);
    return o;
}

tf::GameObject& buildAirstrikeFlyover(tf::GameObject& level, const AirstrikeData& path)
{
    // The real run crosses the whole map in a few seconds; the demonstration flies a shorter,
    // lower and slower pass over the same point along the same line, to be seen from the
    // demo camera.
    const tf::Vec3 across = path.movePoint2 - path.planeStart;
    // Height is dropped so that the pass is level. planeStart and movePoint2 must differ in x or
    // z, since a zero vector has no direction to normalise.
    const tf::Vec3 flat = glm::normalize(tf::Vec3(across.x, 0, across.z));
    tf::Vec3 over = path.movePoint;
    // A ceiling, not a fixed height: with the explosion at y 2, a path point at y 60 comes down to
    // 26, while one at 15 stays there.
    over.y = std::min(over.y, path.explosion.y + kFlightHeight);
    // The path point lies midway between the ends: 120 units in two legs of 2.2 s, about 27 units
    // a second.
    const tf::Vec3 from = over - flat * kFlightHalfLength;
    const tf::Vec3 to = over + flat * kFlightHalfLength;

    tf::GameObject& o = level.addChild("AirstrikeDemo");
    tf::GameObject& plane = o.addChild("Plane");
    plane.transform().setPosition(from);
    plane.transform().setEulerAngles({0, yawTowards(from, to), 0});
    buildAircraftModel(plane);
    tf::GameObject& blast = o.addChild("Blast");
    blast.transform().setPosition(path.explosion + tf::Vec3(0, 1, 0));
    tf::ParticleSettings burst = tf::ParticlePresets::explosion();
    burst.sizeMin *= 2.5f;
    burst.sizeMax *= 2.5f;
    // Only the upper speed is raised, so slow particles remain and the burst spreads wider.
    burst.speedMax *= 2.0f;
    blast.addComponent<tf::ParticleSystem>(burst);
    tf::ParticleSettings flames = tf::ParticlePresets::fire();
    flames.sizeMin *= 2.0f;
    flames.sizeMax *= 2.0f;
    flames.radius *= 4.0f;
    // Flames and smoke hang under Blast, so the single switch in the clip starts them together
    // with the burst.
    blast.addChild("Flames").addComponent<tf::ParticleSystem>(flames);
    tf::GameObject& smoke = blast.addChild("Smoke");
    smoke.transform().setLocalPosition({0, 3, 0});
    smoke.addComponent<tf::ParticleSystem>(tf::ParticlePresets::smoke());
    blast.setActive(false);

    auto flight = std::make_shared<tf::AnimationClip>("flyover");
    // The clip finds its targets by name, so "Plane" and "Blast" must match the children above.
    // The key at 0 hides the blast again on a repeated run; at 2.2 s, with the plane over the
    // point, it goes off, and the pass ends at 4.4 s.
    flight->position("Plane", 0, from)
        .position("Plane", kFlightLeg, over)
        .position("Plane", 2 * kFlightLeg, to)
        .active("Blast", 0, false)
        .active("Blast", kFlightLeg, true);
    tf::Animation& anim = o.addComponent<tf::Animation>();
    anim.addClip(flight);
    anim.playAutomatically = true;
    o.setActive(false);
    return o;
}

void addMarkerLook(tf::GameObject& marker, const MarkerData& data)
{
    // Only this exact name gets the amber disc; other markers are green.
    const bool left = data.name == "joystickLeft";
    tf::Material m = glow(left ? tf::Color{1, 0.78f, 0.2f, 0.75f}
                               : tf::Color{0.4f, 0.9f, 0.5f, 0.75f});
    // Needed for the 0.75 alpha in the colours above to show.
    m.transparent = true;
    // The data gives a radius, the scale wants the full width: radius 3 becomes 6.
    const float d = 2 * data.radius;
    // The disc lies just above the road, wherever the marker's volume is lifted to.
    shape(marker, "MarkerDisc", tf::PrimitiveType::Cylinder, {}, {d, 0.03f, d}, m)
        .transform()
        .setPosition(data.position + tf::Vec3(0, 0.06f, 0));
}

} // namespace game
