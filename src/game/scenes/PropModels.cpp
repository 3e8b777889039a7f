/*
 * Assembles props from primitive shapes hung under a root object that the caller supplies. Sizes
 * and positions are fixed numbers in the root's own space, except for the decoy net, which scales
 * with a radius. The truck, watchtower and net stand on y = 0, while the aircraft is built around
 * its own centre; truck and aircraft both face +Z. Moving parts get an object of their own, so
 * that one rotation carries all their pieces.
 */
#include "game/scenes/PropModels.h"

#include "game/enemies/Rotate.h"
#include "game/scenes/SceneShapes.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"

namespace game {

namespace {

using tf::PrimitiveType;

const tf::Color kTyre = tf::Color::fromHex(0x222220);
const tf::Color kGlass = tf::Color::fromHex(0x23313d);

// Dark and shiny rather than see-through: no transparency is set, so nothing needs to be modelled
// behind the panes.
tf::Material glass()
{
    tf::Material m;
    m.color = kGlass;
    m.specular = 0.8f;
    return m;
}

// A cylinder lying along x (an axle's wheel) or along z (a fuselage), from the primitive's y.
constexpr tf::Vec3 kAlongX{0, 0, 90};
// A turn of 90 degrees about x takes +Y to +Z, so a cone turned this way points its apex forward,
// as the aircraft's nose does.
constexpr tf::Vec3 kAlongZ{90, 0, 0};

// Sets the rotation only, leaving the position and scale given to shape() alone, and returns the
// same object so that it can wrap the call that makes it.
tf::GameObject& turned(tf::GameObject& o, const tf::Vec3& euler)
{
    o.transform().setLocalEulerAngles(euler);
    return o;
}

// Three axles with a wheel on each side. A wheel is 1.1 across and centred at 0.55, so it just
// touches the ground. It reaches out to 1.32 and the hub to 1.36, so the hub shows by 0.04; a
// wider tyre would swallow it.
void truckWheels(tf::GameObject& root)
{
    for (const float z : {2.1f, -0.9f, -2.3f}) {
        for (const float side : {-1.0f, 1.0f}) {
            turned(shape(root, "Wheel", PrimitiveType::Cylinder, {side * 1.12f, 0.55f, z},
                         {1.1f, 0.2f, 1.1f}, kTyre),
                   kAlongX);
            turned(shape(root, "Hub", PrimitiveType::Cylinder, {side * 1.33f, 0.55f, z},
                         {0.45f, 0.03f, 0.45f}, tf::Color::fromHex(0x6b6f5a)),
                   kAlongX);
        }
    }
}

} // namespace

// The parts overlap slightly so that no gaps show: the bed ends at 1.6 and the cover already
// starts at 1.55. Moving one part usually means moving its neighbours.
void buildTruckModel(tf::GameObject& root)
{
    const tf::Color body = tf::Color::fromHex(0x5f6b45);
    const tf::Color canvas = tf::Color::fromHex(0x7d7a58);
    shape(root, "Chassis", PrimitiveType::Box, {0, 0.95f, -0.1f}, {2.2f, 0.35f, 6.2f},
          tf::Color::fromHex(0x2e2f2a));
    shape(root, "Cab", PrimitiveType::BevelBox, {0, 1.95f, 2.15f}, {2.5f, 1.7f, 1.9f}, body);
    shape(root, "Bonnet", PrimitiveType::BevelBox, {0, 1.45f, 3.0f}, {2.3f, 0.8f, 0.9f}, body);
    shape(root, "Windscreen", PrimitiveType::Box, {0, 2.35f, 3.06f}, {2.1f, 0.6f, 0.06f}, glass());
    // The bonnet's front is at 3.45 and the grille reaches 3.485, so it stands just proud of it.
    shape(root, "Grille", PrimitiveType::Box, {0, 1.35f, 3.46f}, {1.6f, 0.5f, 0.05f},
          tf::Color::fromHex(0x1c1d1a));
    shape(root, "Bumper", PrimitiveType::Box, {0, 0.85f, 3.5f}, {2.5f, 0.22f, 0.2f},
          tf::Color::fromHex(0x2e2f2a));
    for (const float side : {-1.0f, 1.0f}) {
        shape(root, "Headlight", PrimitiveType::Sphere, {side * 0.85f, 1.35f, 3.47f},
              tf::Vec3(0.28f), glow(tf::Color{1, 0.93f, 0.7f, 1}));
        shape(root, "Mirror", PrimitiveType::Box, {side * 1.38f, 2.3f, 2.9f}, {0.08f, 0.35f, 0.2f},
              tf::Color::fromHex(0x1c1d1a));
    }
    shape(root, "Bed", PrimitiveType::Box, {0, 1.35f, -1.05f}, {2.6f, 0.5f, 4.1f}, body);
    shape(root, "Cover", PrimitiveType::BevelBox, {0, 2.15f, -1.05f}, {2.5f, 1.2f, 4.0f}, canvas);
    // Gives the cover its arched top: once turned, the cylinder is 4.0 long and 0.9 high, and
    // centred at 2.72 it leaves roughly its upper half above the flat cover, which ends at 2.75.
    turned(shape(root, "CoverTop", PrimitiveType::Cylinder, {0, 2.72f, -1.05f}, {2.5f, 2.0f, 0.9f},
                 canvas),
           kAlongZ);
    truckWheels(root);
}

void buildAircraftModel(tf::GameObject& root)
{
    // Dark blue-grey reads against both the city's blue sky and the snow's pale one.
    const tf::Color grey = tf::Color::fromHex(0x5e6874);
    const tf::Color dark = tf::Color::fromHex(0x3c444d);
    // Runs from -5.4 to 5.4 along z. The nose cone starts at 5.3, so the two overlap by 0.1 and
    // the joint stays closed.
    turned(shape(root, "Fuselage", PrimitiveType::Cylinder, {0, 0, 0}, {1.5f, 5.4f, 1.5f}, grey),
           kAlongZ);
    turned(shape(root, "Nose", PrimitiveType::Cone, {0, 0, 6.1f}, {1.5f, 1.6f, 1.5f}, grey),
           kAlongZ);
    shape(root, "Canopy", PrimitiveType::Sphere, {0, 0.65f, 2.6f}, {0.95f, 0.8f, 2.6f}, glass());
    // side mirrors the aircraft: it flips the x position and, for the wings and tailplanes, the
    // angles too. The wings get a yaw of 14 on one side and -14 on the other; without the sign
    // both would turn the same way and the halves would not match.
    for (const float side : {-1.0f, 1.0f}) {
        // Swept wings, tailplanes and a pair of bombs under each wing.
        turned(shape(root, "Wing", PrimitiveType::BevelBox, {side * 3.3f, -0.15f, -0.6f},
                     {5.6f, 0.22f, 2.6f}, grey),
               {0, side * -14.0f, side * -3.0f});
        turned(shape(root, "Tailplane", PrimitiveType::BevelBox, {side * 1.7f, 0.1f, -4.9f},
                     {2.6f, 0.16f, 1.2f}, dark),
               {0, side * -18.0f, 0});
        turned(shape(root, "Bomb", PrimitiveType::Capsule, {side * 2.6f, -0.6f, -0.3f},
                     {0.35f, 0.8f, 0.35f}, tf::Color::fromHex(0x3b4230)),
               kAlongZ);
        turned(shape(root, "Intake", PrimitiveType::Cylinder, {side * 0.95f, 0.1f, 1.0f},
                     {0.7f, 0.9f, 0.7f}, dark),
               kAlongZ);
        // The light at negative x is red and the one at positive x green, so the two sides can be
        // told apart.
        shape(root, "WingLight", PrimitiveType::Sphere, {side * 6.0f, -0.05f, -1.4f},
              tf::Vec3(0.25f),
              glow(side < 0 ? tf::Color{1, 0.2f, 0.15f, 1} : tf::Color{0.2f, 1, 0.3f, 1}));
    }
    // The negative angle leans the fin's top back towards the tail.
    turned(shape(root, "Fin", PrimitiveType::BevelBox, {0, 1.3f, -4.7f}, {0.18f, 2.2f, 1.7f}, dark),
           {-18, 0, 0});

    // The turbine's fan, seen through the nose intake ring.
    tf::GameObject& fan = root.addChild("TurbineFan");
    // The fan's own y axis is laid along the fuselage, so the blades can be set out flat by yaw
    // alone. Each blade runs right through the centre, so three of them at 0, 60 and 120 degrees
    // look like six. Rotate sits on the fan object and not on the blades, which keeps them
    // together.
    fan.transform().setLocalPosition({0, 0, 6.0f});
    fan.transform().setLocalEulerAngles(kAlongZ);
    for (const float yaw : {0.0f, 60.0f, 120.0f}) {
        turned(shape(fan, "Blade", PrimitiveType::Box, {}, {1.1f, 0.04f, 0.12f}, dark),
               {0, yaw, 0});
    }
    fan.addComponent<Rotate>();

    // Spans -5.7 to -5.3, so 0.3 of the glowing disc sticks out behind the fuselage.
    turned(shape(root, "Exhaust", PrimitiveType::Cylinder, {0, 0, -5.5f}, {1.0f, 0.2f, 1.0f},
                 glow(tf::Color{1, 0.55f, 0.15f, 1})),
           kAlongZ);
    tf::GameObject& flame = root.addChild("Afterburner");
    flame.transform().setLocalPosition({0, 0, -5.8f});
    // Particles leave along the emitter's up axis, and this turn points it backwards. With gravity
    // at zero the flame then stays straight behind the engine instead of bending upwards or down.
    flame.transform().setLocalEulerAngles({-90, 0, 0});
    tf::ParticleSettings burn = tf::ParticlePresets::fire();
    burn.emissionRate = 80;
    burn.speedMin = 6;
    burn.speedMax = 10;
    burn.sizeMin = 0.6f;
    burn.sizeMax = 1.0f;
    burn.gravity = tf::Vec3(0);
    flame.addComponent<tf::ParticleSystem>(burn);
    tf::GameObject& trail = root.addChild("Trail");
    trail.transform().setLocalPosition({0, 0, -6.5f});
    tf::ParticleSettings vapour = tf::ParticlePresets::smoke();
    // At 30 particles a second living 1.5 to 2.5 seconds, about 60 are alive at once. Raising
    // either number raises that cost for each aircraft in the air.
    vapour.emissionRate = 30;
    vapour.lifetimeMin = 1.5f;
    vapour.lifetimeMax = 2.5f;
    vapour.gravity = tf::Vec3(0);
    trail.addComponent<tf::ParticleSystem>(vapour);
}

// Returns the searchlight's head, which is separate from the fixed tower so that the caller can
// turn lamp, lens and beam together by rotating one object.
tf::GameObject& buildWatchtowerModel(tf::GameObject& root)
{
    const tf::Color wood = tf::Color::fromHex(0x6e5238);
    const tf::Color plank = tf::Color::fromHex(0x8a6a48);
    for (const float x : {-1.5f, 1.5f}) {
        for (const float z : {-1.5f, 1.5f}) {
            // Legs 7.0 tall and centred at 3.5 stand on the ground and end at 7.0, just inside the
            // platform, whose underside is at 6.975.
            shape(root, "Leg", PrimitiveType::Box, {x, 3.5f, z}, {0.3f, 7.0f, 0.3f}, wood);
        }
    }
    for (const float y : {2.2f, 4.6f}) {
        shape(root, "Brace", PrimitiveType::Box, {0, y, -1.5f}, {3.0f, 0.18f, 0.18f}, wood);
        shape(root, "Brace", PrimitiveType::Box, {0, y, 1.5f}, {3.0f, 0.18f, 0.18f}, wood);
    }
    shape(root, "Platform", PrimitiveType::Box, {0, 7.1f, 0}, {3.8f, 0.25f, 3.8f}, plank);
    for (const float side : {-1.0f, 1.0f}) {
        shape(root, "Rail", PrimitiveType::Box, {side * 1.8f, 7.7f, 0}, {0.12f, 0.9f, 3.8f}, wood);
        shape(root, "Rail", PrimitiveType::Box, {0, 7.7f, side * 1.8f}, {3.8f, 0.9f, 0.12f}, wood);
    }
    shape(root, "Roof", PrimitiveType::Cone, {0, 9.6f, 0}, {5.0f, 1.4f, 5.0f},
          tf::Color::fromHex(0x4a3d30));
    for (const float x : {-1.7f, 1.7f}) {
        for (const float z : {-1.7f, 1.7f}) {
            shape(root, "Post", PrimitiveType::Box, {x, 8.4f, z}, {0.14f, 1.9f, 0.14f}, wood);
        }
    }

    // The head turns as a whole; the lamp and its beam point along its +Z.
    tf::GameObject& head = root.addChild("Searchlight");
    head.transform().setLocalPosition({0, 8.1f, 0});
    turned(shape(head, "Lamp", PrimitiveType::Cylinder, {0, 0, 0.1f}, {0.8f, 0.45f, 0.8f},
                 tf::Color::fromHex(0x30343a)),
           kAlongZ);
    // The lamp's front is at 0.55, the lens fills 0.55 to 0.59 and the beam begins at 0.6. Moving
    // the lamp means moving all three, or the light comes loose from it.
    turned(shape(head, "Lens", PrimitiveType::Cylinder, {0, 0, 0.57f}, {0.7f, 0.02f, 0.7f},
                 glow(tf::Color{1, 0.97f, 0.82f, 1})),
           kAlongZ);
    // The low alpha goes with the transparent flag, so the beam tints what lies behind it instead
    // of hiding it.
    tf::Material beam = glow(tf::Color{1, 0.95f, 0.7f, 0.16f});
    beam.transparent = true;
    // A cone's apex is its +Y end: turned to -Z it opens away from the lamp.
    turned(shape(head, "Beam", PrimitiveType::Cone, {0, 0, 12.6f}, {5.0f, 24.0f, 5.0f}, beam),
           {-90, 0, 0});
    return head;
}

// The poles stand on the corners of a square whose half side is 0.72 of the radius, which puts
// them almost on the circle: a radius of 5 gives a reach of 3.6 and a corner about 5.09 from the
// middle.
void buildDecoyNetModel(tf::GameObject& root, float radius)
{
    const float reach = radius * 0.72f;
    const tf::Color pole = tf::Color::fromHex(0x4b3a2a);
    for (const float x : {-reach, reach}) {
        for (const float z : {-reach, reach}) {
            // Twice the y scale makes the pole 4.6 tall, so it ends inside the net, which is
            // centred at that height.
            shape(root, "Pole", PrimitiveType::Cylinder, {x, 2.3f, z}, {0.18f, 2.3f, 0.18f}, pole);
        }
    }
    // The added 1.2 lets the net hang 0.6 past the poles on each side at any radius; with a reach
    // of 3.6 the span is 8.4.
    const float span = reach * 2 + 1.2f;
    shape(root, "Net", PrimitiveType::BevelBox, {0, 4.6f, 0}, {span, 0.14f, span},
          tf::Color::fromHex(0x5b6638));
    // Patches of a second and third colour break the outline, as real nets do.
    shape(root, "Patch", PrimitiveType::BevelBox, {-reach * 0.4f, 4.64f, reach * 0.3f},
          {span * 0.45f, 0.14f, span * 0.35f}, tf::Color::fromHex(0x7a6e45));
    // The net's top is at 4.67, the first patch's at 4.71 and this one's at 4.73. The different
    // heights keep the surfaces from sharing a plane and flickering where they overlap.
    shape(root, "Patch", PrimitiveType::BevelBox, {reach * 0.45f, 4.66f, -reach * 0.35f},
          {span * 0.3f, 0.14f, span * 0.4f}, tf::Color::fromHex(0x3d4a2b));
}

} // namespace game
