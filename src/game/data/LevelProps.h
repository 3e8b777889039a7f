#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Pose.h"
#include "platform/core/Math.h"

namespace game {

class JsonNode;

// A truck that drives its path, waypoint after waypoint, wrapping to the first.
struct TruckData {
    Pose pose;
    float speed = 0;
    std::vector<tf::Vec3> path;
};

// A special target (oil tank, tent, barrel group); a hidden one is revealed by the tutorial.
struct TargetPropData {
    Pose pose;
    tf::Vec3 size{1, 1, 1};
    bool hiddenAtStart = false;
};

// Cover the level adds to its environment: a sandbag wall, a concrete barrier, a stack of
// crates or a rock, standing on the ground at its pose; size is its box (width, height, depth
// along its yaw). Shells stop on it and tanks drive round it.
struct CoverData {
    std::string kind;
    Pose pose;
    tf::Vec3 size{1, 1, 1};
};

// The kinds of cover, as level files name them.
const std::vector<std::string_view>& coverKinds();

// A box volume centred on position (water that ends the level).
struct VolumeData {
    tf::Vec3 position{0, 0, 0};
    tf::Vec3 size{1, 1, 1};
};

// A sphere volume (decoy zone that makes the enemies lose the player).
struct ZoneData {
    tf::Vec3 position{0, 0, 0};
    float radius = 1;
};

// The level's gate, opened by the gate sequence.
struct GateData {
    Pose pose;
    tf::Vec3 size{1, 1, 1};
};

// Mission scenery the shells and the mission map recognise by tag ("ED" or "Mission").
struct MissionTargetData {
    Pose pose;
    tf::Vec3 size{1, 1, 1};
    std::string tag;
};

// A pickup lying in the level from the start: "healthpickup" or "FlameThrowerPickUp".
struct PickupData {
    std::string name;
    tf::Vec3 position{0, 0, 0};
};

// A watchtower whose searchlight follows the player's tank, or stays on `watches` when given.
struct LookoutData {
    tf::Vec3 position{0, 0, 0};
    std::optional<tf::Vec3> watches;
};

// A tutorial trigger named "joystickLeft" or "joystickStop".
struct MarkerData {
    std::string name;
    tf::Vec3 position{0, 0, 0};
    float radius = 1;
};

// The airstrike's path: the aircraft starts at planeStart, flies to movePoint where the
// explosion object (at explosion) goes off, then to movePoint2 where it disappears.
struct AirstrikeData {
    tf::Vec3 planeStart{0, 0, 0};
    tf::Vec3 movePoint{0, 0, 0};
    tf::Vec3 movePoint2{0, 0, 0};
    tf::Vec3 explosion{0, 0, 0};
};

TruckData parseTruck(const JsonNode& node);
TargetPropData parseTargetProp(const JsonNode& node);
CoverData parseCover(const JsonNode& node);
VolumeData parseVolume(const JsonNode& node);
ZoneData parseZone(const JsonNode& node);
GateData parseGate(const JsonNode& node);
MissionTargetData parseMissionTarget(const JsonNode& node);
MarkerData parseMarker(const JsonNode& node);
PickupData parsePickup(const JsonNode& node);
LookoutData parseLookout(const JsonNode& node);
AirstrikeData parseAirstrike(const JsonNode& node);

} // namespace game
