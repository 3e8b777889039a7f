#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/PrimitiveMeshes.h"

namespace tf {
class GameObject;
} // namespace tf

namespace game {

struct Pose;

// A primitive part under parent at a local position and scale, in one colour.
tf::GameObject& shape(tf::GameObject& parent, const std::string& name, tf::PrimitiveType type,
                      const tf::Vec3& at, const tf::Vec3& scale, tf::Color colour);
// The same with a full material.
tf::GameObject& shape(tf::GameObject& parent, const std::string& name, tf::PrimitiveType type,
                      const tf::Vec3& at, const tf::Vec3& scale, const tf::Material& material);
// Puts o at a level pose in world space.
void placeAt(tf::GameObject& o, const Pose& pose);
// Unlit colour, for glows and lamps.
tf::Material glow(tf::Color colour);

} // namespace game
