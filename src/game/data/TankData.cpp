/*
 * Builds the garage's tank list from tanks.json, checking the values as it reads them. loadTanks
 * reads the file and passes it to parseTanks, which calls parseTank per entry, and that in turn
 * calls parseAmmunition per shell. Range checks sit with the field they guard, while checks across
 * entries, such as repeated names, sit in the loop that collects those entries. A failure throws,
 * so no partly filled list is returned.
 */
#include "game/data/TankData.h"

#include <set>

#include "game/data/JsonFile.h"
#include "game/data/JsonNode.h"
#include "platform/kits/KitPrefabs.h"

namespace game {

namespace {

AmmunitionData parseAmmunition(const JsonNode& n)
{
    n.expectObject({"projectile", "reloadTime", "velocity", "recoilForce", "explosion",
                    "explosionForce", "explosionRadius", "projectileLifetime", "fireSound",
                    "groundSmoke", "fireSmoke"});
    AmmunitionData a;
    // The node is kept beside its text so that a refused shell name is reported at the projectile
    // field, not at the whole entry.
    const JsonNode projectile = n.required("projectile");
    a.projectile = projectile.text();
    if (!tf::KitPrefabs::isShell(a.projectile)) {
        projectile.fail("\"" + quotedValue(a.projectile) +
                        "\" is no shell of the catalogue (ShellStandard, ShellHighExplosive, "
                        "ShellPiercing)");
    }
    a.reloadTime = n.required("reloadTime").floating(0.1f, 60.0f);
    a.velocity = n.required("velocity").integer(1, 10000);
    a.recoilForce = n.required("recoilForce").integer(0, 10000000);
    a.explosion = n.required("explosion").text();
    a.explosionForce = n.required("explosionForce").floating(0.0f, 1.0e8f);
    a.explosionRadius = n.required("explosionRadius").floating(0.1f, 100.0f);
    a.projectileLifetime = n.required("projectileLifetime").integer(1, 60);
    a.fireSound = n.required("fireSound").text();
    // The two smoke effects may be left out; an empty string then stands for no effect.
    a.groundSmoke = n.textOr("groundSmoke", "");
    a.fireSmoke = n.textOr("fireSmoke", "");
    return a;
}

TankColours parseColours(const JsonNode& n)
{
    n.expectObject({"hull", "turret", "tracks", "barrel"});
    // The four colours share one type and fill TankColours in member order, so this order must
    // follow the struct's.
    return {n.required("hull").colour(), n.required("turret").colour(),
            n.required("tracks").colour(), n.required("barrel").colour()};
}

TankData parseTank(const JsonNode& n)
{
    n.expectObject({"name", "price", "colours", "hullSize", "turretSize", "barrelLength",
                    "barrelRadius", "mass", "speed", "turnRate", "turretTurnRate", "ammunition"});
    TankData t;
    t.name = n.required("name").text();
    // Zero is allowed, so a tank can cost nothing.
    t.price = n.required("price").integer(0, 100000000);
    t.colours = parseColours(n.required("colours"));
    t.hullSize = n.required("hullSize").vec3(0.5f, 20.0f);
    const JsonNode turret = n.required("turretSize");
    t.turretSize = turret.vec3(0.2f, 20.0f);
    // Only width (x) and length (z) are compared; the turret's height is bound by its own range
    // alone. An equal size passes: on a hull 3 wide, a turret 3 wide is accepted and one 3.1 wide
    // is refused.
    if (t.turretSize.x > t.hullSize.x || t.turretSize.z > t.hullSize.z) {
        turret.fail("the turret is wider or longer than the hull");
    }
    t.barrelLength = n.required("barrelLength").floating(0.5f, 20.0f);
    t.barrelRadius = n.required("barrelRadius").floating(0.02f, 2.0f);
    t.mass = n.required("mass").floating(100.0f, 200000.0f);
    t.speed = n.required("speed").floating(0.5f, 100.0f);
    t.turnRate = n.required("turnRate").floating(1.0f, 720.0f);
    t.turretTurnRate = n.required("turretTurnRate").floating(1.0f, 720.0f);
    // The set belongs to one tank, so two tanks may use the same shell while one tank may not list
    // it twice.
    std::set<std::string> projectiles;
    for (const JsonNode& entry : n.required("ammunition").elements(1)) {
        AmmunitionData a = parseAmmunition(entry);
        // The shell finds its entry by the template name; a second entry with the same
        // template could never be found.
        if (!projectiles.insert(a.projectile).second) {
            entry.required("projectile")
                .fail("projectile \"" + quotedValue(a.projectile) +
                      "\" is already used by an earlier entry");
        }
        t.ammunition.push_back(std::move(a));
    }
    return t;
}

} // namespace

std::vector<TankData> parseTanks(const nlohmann::json& document, const std::string& file)
{
    const JsonNode root(document, "", file);
    root.expectObject({"tanks"});
    std::vector<TankData> tanks;
    std::set<std::string> names;
    // The document must hold at least one tank, so a list that is returned is not empty.
    for (const JsonNode& entry : root.required("tanks").elements(1)) {
        TankData t = parseTank(entry);
        if (!names.insert(t.name).second) {
            entry.required("name").fail("tank name \"" + quotedValue(t.name) + "\" is used twice");
        }
        // File order is kept because the index is the store's "Tank" value: moving or removing an
        // entry changes which tank a stored index means.
        tanks.push_back(std::move(t));
    }
    return tanks;
}

std::vector<TankData> loadTanks(const std::filesystem::path& assetsDir)
{
    const std::filesystem::path path = assetsDir / "tanks.json";
    const std::string file = "tanks.json";
    return parseTanks(readJsonFile(path, file), file);
}

} // namespace game
