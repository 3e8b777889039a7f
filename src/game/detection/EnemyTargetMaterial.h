#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace game {

// The paint of one enemy tank as the player's gun sees it: the visible meshes that take the
// in-view highlight, the material they wear otherwise, and a marker shown above the enemy
// while it is highlighted (so the highlight is not told by colour alone).
class EnemyTargetMaterial : public tf::Component {
public:
    EnemyTargetMaterial() = default;

    std::vector<tf::Ref<tf::GameObject>> tankMesh;
    tf::Material tankmat;
    // Optional; shown with the highlight, hidden with the restore.
    tf::Ref<tf::GameObject> marker;

    // Gives every object of tankMesh the material, in list order. Throws at the first one that
    // is gone or has no MeshRenderer; the objects before it keep the new material.
    void paint(const tf::Material& material) const;
    // Shows or hides the marker, when there is one.
    void showMarker(bool shown) const;
};

} // namespace game
