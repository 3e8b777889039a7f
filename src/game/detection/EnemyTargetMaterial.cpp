/*
 * Swaps the paint on one enemy's listed meshes and toggles its marker; the caller passes the
 * highlight to mark the tank and tankmat to restore it.
 */
#include "game/detection/EnemyTargetMaterial.h"

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void EnemyTargetMaterial::paint(const tf::Material& material) const
{
    for (const tf::Ref<tf::GameObject>& mesh : tankMesh) {
        tf::MeshRenderer* renderer = mesh->getComponent<tf::MeshRenderer>().get();
        if (!renderer) {
            throw std::runtime_error("'" + mesh->name() + "' has no MeshRenderer");
        }
        renderer->material = material;
    }
}

void EnemyTargetMaterial::showMarker(bool shown) const
{
    // An empty reference is skipped, as the marker is optional.
    if (tf::GameObject* m = marker.get()) {
        m->setActive(shown);
    }
}

} // namespace game
