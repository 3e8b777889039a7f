/*
 * Puts together the enemy shell and hands out the one prefab that the turrets share. buildShell()
 * makes the body, the hidden explosion and the hit volume, then gives the EbulletExplusion on the
 * hit volume its references to the explosion and the mesh. The shell gets no velocity here;
 * EnemyShooting sets it after instantiating one.
 */
#include "game/enemies/EnemyShell.h"

#include "game/enemies/EbulletExplusion.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"

namespace game {

namespace {

void buildShell(tf::GameObject& root)
{
    auto& body = root.addComponent<tf::Rigidbody>();
    body.setMass(5);
    body.setUseGravity(false);
    // At kShellSpeed (120) a shell covers 2 units in 1/60 s, more than the 0.8 width of its hit
    // sphere.
    body.setCollisionDetection(tf::CollisionDetection::Continuous);

    tf::GameObject& explosion = root.addChild("Explosion");
    static const tf::ParticleSettings blast = [] {
        tf::ParticleSettings s = tf::ParticlePresets::explosion();
        s.looping = false;
        // The effect's object is inactive at first, so the blast waits until that object is
        // activated.
        s.playOnAwake = true;
        return s;
    }();
    explosion.addComponent<tf::ParticleSystem>(blast);
    explosion.setActive(false);

    tf::GameObject& hit = root.addChild("Hit");
    hit.addComponent<tf::SphereCollider>(0.4f).setTrigger(true);
    tf::GameObject& mesh = hit.addChild("Mesh");
    tf::Material m;
    m.color = tf::Color::fromHex(0x3a2a20);
    m.emission = tf::Color{1.0f, 0.3f, 0.1f, 1};
    mesh.addComponent<tf::MeshRenderer>(tf::PrimitiveType::Sphere, m);
    mesh.transform().setLocalScale(tf::Vec3(0.35f));

    auto& impact = hit.addComponent<EbulletExplusion>();
    impact.explosioneffect = tf::Ref<tf::GameObject>(explosion);
    impact.mesh = tf::Ref<tf::GameObject>(mesh);
}

} // namespace

std::shared_ptr<const tf::Prefab> enemyShell()
{
    static const auto shell = std::make_shared<const tf::Prefab>(
        tf::Prefab{"EnemyShell", &buildShell, /*pooled=*/true});
    return shell;
}

} // namespace game
