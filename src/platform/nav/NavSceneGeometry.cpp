/*
 * Turns the colliders of a scene into input for the navigation bake. The entry point walks the
 * object tree under each root and passes its objects to gather, which filters their colliders and
 * picks a form by type: oriented box, triangle surface or axis-aligned bounds. The helpers append
 * to one NavBuildInput handed down by reference, so entries follow the order of the walk.
 */
#include "platform/nav/NavSceneGeometry.h"

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"

namespace tf {

namespace {

// Climbs to the root first and joins names on the way back, so Door under House under Level gives
// Level/House/Door. Siblings with the same name share a path.
std::string objectPath(const GameObject& obj)
{
    return obj.parent() ? objectPath(*obj.parent()) + "/" + obj.name() : obj.name();
}

bool isStaticSolid(const Collider& c)
{
    // The body search climbs the ancestors, so a collider on a child of a moving object is left
    // out too.
    return c.isActiveAndEnabled() && !c.isTrigger() && c.attachedRigidbody() == nullptr;
}

void addBox(NavBuildInput& input, const BoxCollider& box, std::string name)
{
    const Mat4 m = box.shapeToWorld();
    Vec3 axes[3];
    Vec3 size(0);
    for (int i = 0; i < 3; ++i) {
        // Column i is the image of local axis i, so its length is the scale there: size 2 with a
        // column of length 3 gives 6. A zero column yields a zero axis instead of a division by
        // zero.
        const float length = glm::length(Vec3(m[i]));
        size[i] = box.size()[i] * length;
        axes[i] = length > 0 ? Vec3(m[i]) / length : Vec3(0);
    }
    // A degenerate scale leaves no frame to read the rotation from; the size refuses it anyway.
    const bool frame = glm::length(axes[0]) > 0 && glm::length(axes[1]) > 0 &&
                       glm::length(axes[2]) > 0;
    glm::mat3 basis(axes[0], axes[1], axes[2]);
    if (glm::determinant(basis) < 0) {
        // A mirrored object: a box is symmetric, so turning one axis back gives the same box
        // as a rotation, which quat_cast needs.
        basis[0] = -basis[0];
    }
    const Quat rotation = frame ? glm::quat_cast(basis) : Quat(1, 0, 0, 0);
    input.addBox(std::move(name), Vec3(m[3]), size, glm::normalize(rotation));
}

void addSurface(NavBuildInput& input, const Collider& c, std::string name)
{
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    c.appendWorldTriangles(vertices, indices);
    input.addMesh(std::move(name), std::move(vertices),
                  std::vector<int>(indices.begin(), indices.end()));
}

void addBounds(NavBuildInput& input, const Collider& c, std::string name)
{
    const Bounds b = c.worldBounds();
    input.addBox(std::move(name), b.center(), b.size());
}

void gather(NavBuildInput& input, const GameObject& obj)
{
    for (const Collider* c : obj.getComponents<Collider>()) {
        if (!isStaticSolid(*c)) {
            continue;
        }
        if (const auto* box = dynamic_cast<const BoxCollider*>(c)) {
            addBox(input, *box, objectPath(obj));
        } else if (dynamic_cast<const MeshCollider*>(c)) {
            addSurface(input, *c, objectPath(obj));
        } else {
            addBounds(input, *c, objectPath(obj));
        }
    }
}

} // namespace

NavBuildInput gatherStaticColliders(const Scene& scene)
{
    NavBuildInput input;
    for (const auto& root : scene.rootObjects()) {
        root->forEachInTree(false, [&](const GameObject& obj) { gather(input, obj); });
    }
    return input;
}

} // namespace tf
