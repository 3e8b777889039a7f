#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace game {

// One entry of a tank's ammunition catalogue. Template, effect and sound fields are names of
// prefabs and synthesised sounds; a fired shell is named projectile + "(Clone)".
struct AmmunitionData {
    std::string projectile;
    float reloadTime = 3;
    int velocity = 0;
    int recoilForce = 0;
    std::string explosion;
    float explosionForce = 0;
    float explosionRadius = 0;
    int projectileLifetime = 0;
    std::string fireSound;
    // Empty when the entry has no such effect.
    std::string groundSmoke;
    std::string fireSmoke;
};

// Paint of a player tank.
struct TankColours {
    tf::Color hull;
    tf::Color turret;
    tf::Color tracks;
    tf::Color barrel;
};

// One tank of the garage, in garage order (the index is the store's "Tank" value).
struct TankData {
    std::string name;
    int price = 0;
    TankColours colours;
    // Full extents in world units: width (x), height (y), length (z).
    tf::Vec3 hullSize{0, 0, 0};
    tf::Vec3 turretSize{0, 0, 0};
    float barrelLength = 0;
    float barrelRadius = 0;
    float mass = 0;
    // Top driving speed in units per second, hull and turret turn rates in degrees per second.
    float speed = 0;
    float turnRate = 0;
    float turretTurnRate = 0;
    std::vector<AmmunitionData> ammunition;
};

// The tank list of a parsed tanks document; throws DataError naming `file`.
std::vector<TankData> parseTanks(const nlohmann::json& document, const std::string& file);
// Reads <assetsDir>/tanks.json.
std::vector<TankData> loadTanks(const std::filesystem::path& assetsDir);

} // namespace game
