#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/Pose.h"
#include "platform/core/Math.h"

namespace game {

// The three environment templates, in the order of the level controller's list.
enum class EnvironmentKind { City = 0, Snow = 1, Arcade = 2 };

// "city", "snow", "arcade".
std::string_view environmentName(EnvironmentKind kind);
std::optional<EnvironmentKind> environmentFromName(std::string_view name);
// The environment a level number is played in; none for numbers below 1.
std::optional<EnvironmentKind> environmentForLevel(int level);

enum class PrimitiveKind { Box, Cylinder, Cone, Sphere };

// Procedural textures made at start-up; None is plain colour.
enum class SurfaceTexture { None, Windows, Asphalt, Snow, Sand, Planks, Bricks };

// One placed primitive of a static world. The unit shape (box, Y-axis cylinder, cone with its
// apex up, sphere; each fitting a 1x1x1 cube about its centre) is scaled by size, rotated by
// rotation (Euler degrees) and moved to position, which is local to the environment copy.
struct PrimitiveData {
    PrimitiveKind kind = PrimitiveKind::Box;
    tf::Vec3 position{0, 0, 0};
    tf::Vec3 rotation{0, 0, 0};
    tf::Vec3 size{1, 1, 1};
    tf::Color colour;
    bool collider = false;
    // Tanks drive on it (ground, roads, ramps, hills) rather than being blocked by it.
    bool surface = false;
    SurfaceTexture texture = SurfaceTexture::None;
    std::string tag = "Untagged";
};

struct SkyData {
    tf::Color top;
    tf::Color horizon;
};

// Exponential-squared fog: about 2 / density units of visibility.
struct FogData {
    bool enabled = false;
    tf::Color colour;
    float density = 0;
};

struct SunData {
    tf::Vec3 direction{0, -1, 0};
    tf::Color colour;
    float intensity = 1;
};

// The drivable rectangle, in the environment's local x and z.
struct PlayArea {
    tf::Vec2 min{0, 0};
    tf::Vec2 max{0, 0};
};

// The static world an environment template builds and its scene settings.
struct EnvironmentData {
    EnvironmentKind kind = EnvironmentKind::City;
    // Where the copy is placed: the origin for the city, "snowPosition" and "arcadeposition"
    // for the others. Only its position is used; the copy is never rotated.
    Pose placement;
    SkyData sky;
    FogData fog;
    tf::Color ambient;
    SunData sun;
    bool fallingSnow = false;
    PlayArea playArea;
    std::vector<PrimitiveData> primitives;
    // Local height of the top of the ground: the collider box under the whole play area.
    float groundTop = 0;

    // A local point in world coordinates.
    tf::Vec3 toWorld(const tf::Vec3& local) const { return local + placement.position; }
};

// The environment of a parsed document, which must declare itself as `kind`.
EnvironmentData parseEnvironment(const nlohmann::json& document, EnvironmentKind kind,
                                 const std::string& file);
// Reads <assetsDir>/environments/<name>.json.
EnvironmentData loadEnvironment(const std::filesystem::path& assetsDir, EnvironmentKind kind);

} // namespace game
