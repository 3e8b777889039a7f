/*
 * Lays a dark, see-through plane on the ground and lets it age. leaveUnder() finds a surface by
 * ray, builds the object and attaches the component; update() then lowers the plane's alpha and
 * destroys the object when its time is up. The starting alpha of 0.7 appears in both and must stay
 * equal, or the mark jumps on its first frame.
 */
#include "platform/kits/ScorchMark.h"

#include <algorithm>

#include <glm/gtx/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"

namespace tf {

GameObject* ScorchMark::leaveUnder(const Vec3& point, float radius)
{
    PhysicsWorld* world = Engine::current().findSystem<PhysicsWorld>();
    RaycastHit hit;
    // Starting 1.5 above the point with a reach of 4 finds ground down to 2.5 below it. Hits on a
    // rigidbody are refused because the mark has no parent to move with, and so are slopes steeper
    // than about 53 degrees.
    if (!world || !world->raycast(point + Vec3(0, 1.5f, 0), Vec3(0, -1, 0), 4.0f, hit) ||
        hit.rigidbody || hit.normal.y < 0.6f) {
        return nullptr;
    }
    static const TexturePtr soft = ProceduralTextures::softDot(64);
    GameObject& o = createObject("ScorchMark");
    o.transform().setPosition(hit.point + hit.normal * 0.04f);
    o.transform().setRotation(glm::rotation(Vec3(0, 1, 0), glm::normalize(hit.normal)));
    o.transform().setLocalScale(Vec3(radius / 5.0f)); // the plane is 10 units across
    Material m;
    m.color = Color{0.04f, 0.035f, 0.03f, 0.7f};
    m.texture = soft;
    m.transparent = true;
    m.specular = 0;
    MeshRenderer& r = o.addComponent<MeshRenderer>(PrimitiveType::Plane, m);
    r.castShadows = false;
    o.addComponent<ScorchMark>();
    return &o;
}

void ScorchMark::update()
{
    age_ += Time::deltaTime();
    const float left = seconds - age_;
    if (Ref<MeshRenderer> r = gameObject().getComponent<MeshRenderer>()) {
        // With fadeSeconds 4, 2 seconds left give an alpha of 0.35; above 4 the clamp holds it at
        // 0.7.
        r->material.color.a = 0.7f * std::clamp(left / fadeSeconds, 0.0f, 1.0f);
    }
    if (left <= 0) {
        destroy(gameObject());
    }
}

} // namespace tf
