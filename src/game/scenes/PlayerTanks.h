#pragma once

#include <vector>

namespace tf {
struct TankLook;
class GameObject;
class Scene;
} // namespace tf

namespace game {

struct TankData;

// What the level controller's per-tank lists take from one built player tank.
struct PlayerTankObjects {
    tf::GameObject* root = nullptr;
    tf::GameObject* turret = nullptr;
    tf::GameObject* gunSight = nullptr;
    tf::GameObject* victoryEffect = nullptr;
    tf::GameObject* flameParticles = nullptr;
    tf::GameObject* fireEffect = nullptr;
};

// The kit's look of the garage's tank number index (its own silhouette), flying the shared
// flag.
tf::TankLook tankLook(const TankData& tank, int index);

// One inactive player tank per garage tank, in garage order, under a "PlayerTanks" root: the
// kit's tank in the tank's paint and proportions, tagged "Ptank", with its map arrow, its
// victory, flamethrower and burning effects (inactive) and the game's tank components.
std::vector<PlayerTankObjects> buildPlayerTanks(tf::Scene& scene,
                                                const std::vector<TankData>& tanks);

} // namespace game
