/*
 * Builds the oil tank and the tent from primitives whose dimensions are worked out from the size
 * in the level data. Both start with targetRoot, which makes the posed and tagged root with its
 * collider, then add parts that carry only a mesh, measured from the ground at y = 0. The root's
 * active state is set last.
 */
#include "game/scenes/TargetProps.h"

#include <algorithm>
#include <cmath>

#include "game/data/LevelProps.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

tf::GameObject& part(tf::GameObject& parent, const std::string& name, tf::PrimitiveType type,
                     const tf::Vec3& at, const tf::Vec3& scale, tf::Color colour)
{
    tf::GameObject& o = parent.addChild(name);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(scale);
    tf::Material m;
    m.color = colour;
    o.addComponent<tf::MeshRenderer>(type, m);
    return o;
}

tf::GameObject& targetRoot(tf::GameObject& level, const std::string& name,
                           const TargetPropData& data)
{
    tf::GameObject& o = level.addChild(name);
    o.transform().setPosition(data.pose.position);
    o.transform().setEulerAngles(data.pose.eulerAngles());
    o.setTag("oiltank");
    o.addComponent<tf::BoxCollider>(data.size).setCenter({0, data.size.y / 2, 0});
    return o;
}

} // namespace

tf::GameObject& buildOilTank(tf::GameObject& level, const std::string& name,
                             const TargetPropData& data)
{
    tf::GameObject& o = targetRoot(level, name, data);
    const tf::Vec3 s = data.size;
    // The smaller side sets the diameter, so the tank stays round on an oblong base: 6 by 4 gives
    // a tank about 4 across on a 6 by 4 plinth.
    const float d = std::min(s.x, s.z);
    const float plinth = 0.3f;
    // The dome is a flattened sphere with only its upper half showing, so half its height counts
    // towards the total. For a size of 4, 6, 4 the dome is 1.5 and the body 4.95, and 0.3 + 4.95 +
    // 0.75 comes back to 6. The body stays positive for heights above about 0.35.
    const float dome = std::min(0.5f * d, 0.25f * s.y);
    const float body = s.y - plinth - dome / 2;
    part(o, "Plinth", tf::PrimitiveType::Box, {0, plinth / 2, 0}, {s.x, plinth, s.z},
         tf::Color::fromHex(0x6b6f75));
    // The cylinder primitive is two units tall.
    part(o, "Tank", tf::PrimitiveType::Cylinder, {0, plinth + body / 2, 0},
         {d * 0.96f, body / 2, d * 0.96f}, tf::Color::fromHex(0xc9ccd1));
    part(o, "Dome", tf::PrimitiveType::Sphere, {0, plinth + body, 0}, {d * 0.96f, dome, d * 0.96f},
         tf::Color::fromHex(0xb5b9bf));
    // The full diameter against the tank's 0.96 makes the band stand out from the wall instead of
    // vanishing inside it.
    part(o, "Band", tf::PrimitiveType::Cylinder, {0, plinth + body * 0.62f, 0},
         {d, body * 0.07f, d}, tf::Color::fromHex(0xe0b020));
    part(o, "Pipe", tf::PrimitiveType::Cylinder, {d * 0.52f, plinth + body * 0.25f, 0},
         {0.22f, body * 0.25f, 0.22f}, tf::Color::fromHex(0x8a4b2a));
    part(o, "Ladder", tf::PrimitiveType::Box, {0, plinth + body / 2, -d * 0.5f},
         {0.45f, body, 0.08f}, tf::Color::fromHex(0x44484e));
    // Switching off the root takes the collider and all the parts with it.
    o.setActive(!data.hiddenAtStart);
    return o;
}

tf::GameObject& buildTent(tf::GameObject& level, const std::string& name,
                          const TargetPropData& data)
{
    tf::GameObject& o = targetRoot(level, name, data);
    const tf::Vec3 s = data.size;
    const tf::Color canvas = tf::Color::fromHex(0x6b7045);
    // A 45 degree roof rises by half the width, so the wall gets what is left: 4 wide and 3 tall
    // gives a wall of 1 and a ridge at 3. Wide, low tents keep a wall of 0.3.
    const float wall = std::max(0.3f, s.y - s.x / 2);
    part(o, "Walls", tf::PrimitiveType::Box, {0, wall / 2, 0}, {s.x, wall, s.z}, canvas);
    // A box turned 45 degrees about the ridge makes both slopes; its lower half is inside.
    const float side = s.x / std::sqrt(2.0f);
    // A square's diagonal is its side times the root of 2, so the turned box spans exactly s.x:
    // for a width of 4 the side is 2.83 and the corners meet the wall tops at 2 either way.
    part(o, "Roof", tf::PrimitiveType::Box, {0, wall, 0}, {side, side, s.z}, canvas)
        .transform()
        .setLocalEulerAngles({0, 0, 45});
    // Reaches from the ground to 1.8 wall heights, up into the gable, and sits just proud of the
    // front so that it is not hidden in the wall.
    part(o, "Door", tf::PrimitiveType::Box, {0, wall * 0.9f, s.z / 2 + 0.02f},
         {s.x * 0.3f, wall * 1.8f, 0.05f}, tf::Color::fromHex(0x3d4128));
    // The pole is 1.8 long, from 0.1 inside the ridge to 1.7 above it. The flag's near edge lies
    // on its axis, as 0.45 is half the flag's width.
    part(o, "Pole", tf::PrimitiveType::Cylinder, {0, wall + s.x / 2 + 0.8f, -s.z * 0.35f},
         {0.08f, 0.9f, 0.08f}, tf::Color::fromHex(0x3b3f45));
    part(o, "Flag", tf::PrimitiveType::Box, {0.45f, wall + s.x / 2 + 1.35f, -s.z * 0.35f},
         {0.9f, 0.55f, 0.04f}, tf::Color::fromHex(0xc0392b));
    o.setActive(!data.hiddenAtStart);
    return o;
}

} // namespace game
