/*
 * Small helpers for scene builders: they add a mesh as a child, place an object at a level pose
 * and make an unlit material.
 */
#include "game/scenes/SceneShapes.h"

#include "game/data/Pose.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace game {

tf::GameObject& shape(tf::GameObject& parent, const std::string& name, tf::PrimitiveType type,
                      const tf::Vec3& at, const tf::Vec3& scale, const tf::Material& material)
{
    tf::GameObject& o = parent.addChild(name);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(scale);
    o.addComponent<tf::MeshRenderer>(type, material);
    return o;
}

// Wraps the colour in an otherwise default material and passes it to the overload above.
tf::GameObject& shape(tf::GameObject& parent, const std::string& name, tf::PrimitiveType type,
                      const tf::Vec3& at, const tf::Vec3& scale, tf::Color colour)
{
    tf::Material m;
    m.color = colour;
    return shape(parent, name, type, at, scale, m);
}

void placeAt(tf::GameObject& o, const Pose& pose)
{
    // World values, so the parent's pose does not shift the result, whereas shape sets local ones.
    o.transform().setPosition(pose.position);
    o.transform().setEulerAngles(pose.eulerAngles());
}

tf::Material glow(tf::Color colour)
{
    tf::Material m;
    m.color = colour;
    m.unlit = true;
    return m;
}

} // namespace game
