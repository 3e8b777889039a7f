#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Scene.h"

namespace tf {

// One entry of a gun's ammunition catalogue. Templates may be empty (no such effect); a fired
// shell is named projectile->name + "(Clone)", which is how a shell finds its entry again.
struct Ammunition {
    std::shared_ptr<const Prefab> projectile;
    float reloadTime = 3; // seconds
    int velocity = 150;   // velocity change given to the shell, units per second
    int recoilForce = 0;  // impulse on the tank, against the turret's forward axis
    std::shared_ptr<const Prefab> explosionEffect;
    float explosionForce = 300000;
    float explosionRadius = 5;
    int projectileLifetime = 5; // seconds of flight before the shell explodes by itself
    AudioClipPtr fireSound;
    std::shared_ptr<const Prefab> groundSmoke;
    std::shared_ptr<const Prefab> fireSmoke; // muzzle smoke
};

using AmmunitionCatalogue = std::vector<Ammunition>;

// The first entry whose projectile template makes shells named shellName, or nullptr.
const Ammunition* findAmmunitionForShell(const AmmunitionCatalogue& catalogue,
                                         const std::string& shellName);

} // namespace tf
