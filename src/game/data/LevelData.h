#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/EnvironmentData.h"
#include "game/data/LevelProps.h"
#include "game/data/Pose.h"
#include "game/data/TutorialData.h"

namespace game {

// The last level number: 1 to 50 are the campaign, 51 to 70 the arcade waves.
inline constexpr int kLevelCount = 70;

// One enemy tank of a level, in one of the slots 1 to 10.
struct EnemyData {
    int slot = 1;
    Pose pose;
    // Seconds before each shot of its fire cycle.
    float waitForStart = 0;
    // Radius of the turret's range volume.
    float rangeRadius = 0;
    // The damage per hit written in the level file, where the level table leaves it authored.
    std::optional<float> authoredDamage;
    // Resolved from the level table or the authored value.
    float startHealth = 100;
    float damagePerHit = 100;
    // Present when the level object is activated; arcade waves bring the others in.
    bool active = true;
    // Initial fire permission of its fire component.
    bool notShoot = false;
    bool startShoot = true;
    // Chases the player while seen and drives back to its guard post otherwise.
    bool patrols = false;
    // Revealed where the wreck is removed: health for slots 2 to 10, flamethrower charge for
    // slot 1 in arcade waves.
    std::optional<tf::Vec3> healthPickup;
    std::optional<tf::Vec3> firePickup;
};

// One level object: the player's start pose and everything the level holds. In arcade waves
// the order of `enemies` is the wave's enemy order.
struct LevelData {
    int number = 1;
    EnvironmentKind environment = EnvironmentKind::City;
    Pose tankPosition;
    std::vector<EnemyData> enemies;
    std::vector<TruckData> trucks;
    std::vector<TargetPropData> oilTanks;
    std::vector<TargetPropData> tents;
    std::vector<CoverData> cover;
    std::vector<VolumeData> waterVolumes;
    std::vector<ZoneData> decoyZones;
    std::optional<GateData> gate;
    std::vector<MissionTargetData> missionTargets;
    std::vector<MarkerData> joystickMarkers;
    std::vector<PickupData> pickups;
    std::vector<LookoutData> lookouts;
    std::optional<AirstrikeData> airstrike;
    std::optional<tf::Vec3> airstrikePickup;
    std::optional<TutorialData> tutorial;
    // Arcade waves: the goal the objective panel gives before the wave.
    std::string objective;

    // The enemy in a slot, or null.
    const EnemyData* enemyInSlot(int slot) const;
};

// "levels/07.json" for level 7, relative to the assets directory.
std::string levelFileName(int number);

// The level of a parsed document, which must declare itself as level `number`.
LevelData parseLevel(const nlohmann::json& document, int number, const std::string& file);
// Reads the level file of `number` from assetsDir.
LevelData loadLevel(const std::filesystem::path& assetsDir, int number);

} // namespace game
