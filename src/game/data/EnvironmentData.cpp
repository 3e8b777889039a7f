/*
 * Turns an environment's JSON document into checked EnvironmentData, and maps level numbers and
 * names to environment kinds. loadEnvironment reads the file and parseEnvironment walks it through
 * JsonNode, handing the larger sections to parsers of their own, which refuse unknown fields and
 * out-of-range values by throwing with the place in the document. The ground height comes last,
 * because it is derived from the play area and the primitives parsed before it.
 */
#include "game/data/EnvironmentData.h"

#include <array>
#include <cmath>
#include <utility>

#include "game/data/JsonFile.h"
#include "game/data/JsonNode.h"

namespace game {

namespace {

// parseTexture's word list has to name the same seven; a name accepted there but absent here would
// quietly become None.
constexpr std::array<std::pair<std::string_view, SurfaceTexture>, 7> kTextures{{
    {"none", SurfaceTexture::None},
    {"windows", SurfaceTexture::Windows},
    {"asphalt", SurfaceTexture::Asphalt},
    {"snow", SurfaceTexture::Snow},
    {"sand", SurfaceTexture::Sand},
    {"planks", SurfaceTexture::Planks},
    {"bricks", SurfaceTexture::Bricks},
}};

// Level numbers 1 to 50 played in the snow; the rest of 1 to 50 is city.
constexpr std::array<int, 16> kSnowLevels{11, 12, 13, 14, 15, 16, 17, 18,
                                          19, 20, 33, 34, 38, 42, 43, 49};

PrimitiveKind parseKind(const JsonNode& n)
{
    const std::string k = n.word({"box", "cylinder", "cone", "sphere"});
    if (k == "box") {
        return PrimitiveKind::Box;
    }
    if (k == "cylinder") {
        return PrimitiveKind::Cylinder;
    }
    return k == "cone" ? PrimitiveKind::Cone : PrimitiveKind::Sphere;
}

SurfaceTexture parseTexture(const JsonNode& n)
{
    const std::string t = n.word(
        {"none", "windows", "asphalt", "snow", "sand", "planks", "bricks"});
    for (const auto& [name, texture] : kTextures) {
        if (name == t) {
            return texture;
        }
    }
    return SurfaceTexture::None;
}

PrimitiveData parsePrimitive(const JsonNode& n)
{
    n.expectObject({"kind", "position", "rotation", "size", "colour", "collider", "surface",
                    "texture", "tag"});
    PrimitiveData p;
    p.kind = parseKind(n.required("kind"));
    p.position = parsePosition(n.required("position"));
    // Left out, the rotation stays zero, which coversPlayArea requires of the ground box.
    if (const auto r = n.optional("rotation")) {
        p.rotation = r->vec3(-360.0f, 360.0f);
    }
    p.size = n.required("size").vec3(0.01f, 1000.0f);
    p.colour = n.required("colour").colour();
    p.collider = n.required("collider").boolean();
    p.surface = n.booleanOr("surface", false);
    // surface can only be true here if the key is present, so required finds it and the error
    // points at that field.
    if (p.surface && !p.collider) {
        n.required("surface").fail("a drivable surface must also be a collider");
    }
    if (const auto t = n.optional("texture")) {
        p.texture = parseTexture(*t);
    }
    if (const auto tag = n.optional("tag")) {
        p.tag = tag->word({"Untagged", "OB", "Walls", "ED", "Gate", "Mission"});
    }
    return p;
}

FogData parseFog(const JsonNode& n)
{
    n.expectObject({"enabled", "colour", "density"});
    return {n.required("enabled").boolean(), n.required("colour").colour(),
            n.required("density").floating(0.0f, 1.0f)};
}

SunData parseSun(const JsonNode& n)
{
    n.expectObject({"direction", "colour", "intensity"});
    SunData s;
    const JsonNode dir = n.required("direction");
    s.direction = dir.vec3(-1.0f, 1.0f);
    // The length test also keeps normalize from dividing by nearly zero: (0, -0.005, 0) points
    // down but is refused.
    if (glm::length(s.direction) < 0.01f || s.direction.y >= 0) {
        dir.fail("the sun must shine downwards (a direction with negative y)");
    }
    s.direction = glm::normalize(s.direction);
    s.colour = n.required("colour").colour();
    s.intensity = n.required("intensity").floating(0.0f, 10.0f);
    return s;
}

tf::Vec2 parseXz(const JsonNode& n)
{
    const auto e = n.elements(2, 2);
    // The second element is z, held in the y of the Vec2.
    return {e[0].floating(-kWorldLimit, kWorldLimit), e[1].floating(-kWorldLimit, kWorldLimit)};
}

PlayArea parsePlayArea(const JsonNode& n)
{
    n.expectObject({"min", "max"});
    PlayArea a{parseXz(n.required("min")), parseXz(n.required("max"))};
    // Swapped corners fail too, as their difference is negative; min 10 and max 25 span 15 and are
    // refused.
    if (a.max.x - a.min.x < 20.0f || a.max.y - a.min.y < 20.0f) {
        n.fail("the play area must be at least 20 units across in x and z");
    }
    return a;
}

bool coversPlayArea(const PrimitiveData& p, const PlayArea& area)
{
    // The rotation is compared exactly, so a box turned by 360 degrees doesn't count as ground.
    // Edges that just meet the play area's do.
    const tf::Vec3 half = p.size * 0.5f;
    return p.kind == PrimitiveKind::Box && p.rotation == tf::Vec3(0) &&
           p.position.x - half.x <= area.min.x && p.position.x + half.x >= area.max.x &&
           p.position.z - half.z <= area.min.y && p.position.z + half.z >= area.max.y;
}

// The ground is an unrotated box under the whole play area, and tanks stand on it only when
// it is a collider: without one everything placed in the level would fall through the world.
float groundTopOf(const EnvironmentData& env, const JsonNode& primitives)
{
    // Element i is the source of env.primitives[i], because parseEnvironment pushes them in
    // document order; an error can then point at the right primitive.
    const std::vector<JsonNode> nodes = primitives.elements();
    std::optional<std::size_t> uncollided;
    for (std::size_t i = 0; i < env.primitives.size(); ++i) {
        const PrimitiveData& p = env.primitives[i];
        if (!coversPlayArea(p, env.playArea)) {
            continue;
        }
        if (p.collider) {
            // The first collider in the list wins: centre y -0.5 with height 1 puts the top at 0.
            return p.position.y + p.size.y * 0.5f;
        }
        // Remembers the first box that lacks only the collider, but keeps looking, since a later
        // one may serve.
        uncollided = uncollided.value_or(i);
    }
    if (uncollided) {
        nodes[*uncollided]
            .required("collider")
            .fail("the ground under the play area has no collider: tanks would fall through it");
    }
    // fail throws, so no value has to be returned here.
    primitives.fail("no collider box lies under the whole play area to serve as the ground");
}

// The key under which the level controller's placement of this environment is authored.
const char* placementKey(EnvironmentKind kind)
{
    switch (kind) {
    case EnvironmentKind::Snow:
        return "snowPosition";
    case EnvironmentKind::Arcade:
        return "arcadeposition";
    case EnvironmentKind::City:
        break;
    }
    // nullptr tells parseEnvironment that the city has no such key, so placement keeps its
    // default.
    return nullptr;
}

} // namespace

std::string_view environmentName(EnvironmentKind kind)
{
    switch (kind) {
    case EnvironmentKind::City:
        return "city";
    case EnvironmentKind::Snow:
        return "snow";
    case EnvironmentKind::Arcade:
        return "arcade";
    }
    return "city";
}

std::optional<EnvironmentKind> environmentFromName(std::string_view name)
{
    for (EnvironmentKind k :
         {EnvironmentKind::City, EnvironmentKind::Snow, EnvironmentKind::Arcade}) {
        if (environmentName(k) == name) {
            return k;
        }
    }
    return std::nullopt;
}

std::optional<EnvironmentKind> environmentForLevel(int level)
{
    if (level < 1) {
        return std::nullopt;
    }
    // No upper limit is set here: every number above 50 is arcade.
    if (level > 50) {
        return EnvironmentKind::Arcade;
    }
    for (int snow : kSnowLevels) {
        if (snow == level) {
            return EnvironmentKind::Snow;
        }
    }
    return EnvironmentKind::City;
}

EnvironmentData parseEnvironment(const nlohmann::json& document, EnvironmentKind kind,
                                 const std::string& file)
{
    const JsonNode root(document, "", file);
    const char* placement = placementKey(kind);
    // The allowed fields differ by kind, so snowPosition in a city file is refused as an unknown
    // field rather than silently ignored.
    if (placement) {
        root.expectObject({"environment", placement, "sky", "fog", "ambient", "sun", "fallingSnow",
                           "playArea", "primitives"});
    } else {
        root.expectObject({"environment", "sky", "fog", "ambient", "sun", "fallingSnow", "playArea",
                           "primitives"});
    }
    EnvironmentData env;
    env.kind = kind;
    const JsonNode name = root.required("environment");
    // word first refuses names of no environment; a valid but different name gets the clearer
    // message below.
    if (name.word({"city", "snow", "arcade"}) != environmentName(kind)) {
        name.fail("this file must describe the " + std::string(environmentName(kind)) +
                  " environment");
    }
    if (placement) {
        env.placement = parsePose(root.required(placement));
    }
    const JsonNode sky = root.required("sky");
    sky.expectObject({"top", "horizon"});
    env.sky = {sky.required("top").colour(), sky.required("horizon").colour()};
    env.fog = parseFog(root.required("fog"));
    env.ambient = root.required("ambient").colour();
    env.sun = parseSun(root.required("sun"));
    env.fallingSnow = root.required("fallingSnow").boolean();
    env.playArea = parsePlayArea(root.required("playArea"));
    const JsonNode primitives = root.required("primitives");
    // An empty list is refused here, before the search for the ground.
    for (const JsonNode& p : primitives.elements(1)) {
        env.primitives.push_back(parsePrimitive(p));
    }
    env.groundTop = groundTopOf(env, primitives);
    return env;
}

EnvironmentData loadEnvironment(const std::filesystem::path& assetsDir, EnvironmentKind kind)
{
    // The path relative to the assets directory is what error messages show.
    const std::string file = "environments/" + std::string(environmentName(kind)) + ".json";
    // The document is a temporary that lives until parseEnvironment returns; the nodes pointing
    // into it are gone by then.
    return parseEnvironment(readJsonFile(assetsDir / file, file), kind, file);
}

} // namespace game
