#include "game/combat/PlayerShell.h"

#include <map>

#include "game/combat/TankProjectile.h"
#include "game/combat/bulletcamera.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

struct ShellLook {
    tf::Color glow;
    float radius;
};

// The kit's shells, so the game's look the same; other names get the standard look.
ShellLook lookOf(const std::string& name)
{
    if (name == "ShellHighExplosive") {
        return {tf::Color{1.0f, 0.35f, 0.15f, 1}, 0.18f};
    }
    return {tf::Color{1.0f, 0.75f, 0.3f, 1}, 0.14f};
}

tf::Prefab makeShell(const std::string& name)
{
    const ShellLook look = lookOf(name);
    return tf::Prefab{name, [look](tf::GameObject& root) {
                          tf::Material m;
                          m.color = tf::Color::fromHex(0x3a3a36);
                          m.emission = look.glow;
                          root.addComponent<tf::MeshRenderer>(tf::PrimitiveType::Sphere, m);
                          root.transform().setLocalScale(tf::Vec3(look.radius * 2));
                          auto& rb = root.addComponent<tf::Rigidbody>();
                          rb.setMass(20);
                          rb.setUseGravity(true);
                          // Set on the template too: the first physics step comes before the
                          // shell's start, and a point-blank shot must not pass a thin wall.
                          rb.setCollisionDetection(tf::CollisionDetection::Continuous);
                          rb.setInterpolation(tf::Interpolation::Interpolate);
                          root.addComponent<tf::SphereCollider>(0.5f);
                          root.addComponent<TankProjectile>();
                          addBulletCamera(root);
                      }};
}

} // namespace

std::shared_ptr<const tf::Prefab> playerShell(const std::string& name)
{
    static std::map<std::string, std::shared_ptr<const tf::Prefab>> shells;
    auto it = shells.find(name);
    if (it == shells.end()) {
        it = shells.emplace(name, std::make_shared<const tf::Prefab>(makeShell(name))).first;
    }
    return it->second;
}

} // namespace game
