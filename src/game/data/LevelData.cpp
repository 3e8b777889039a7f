/*
 * Builds a LevelData from a parsed level document and stops with an error at the first field that
 * breaks a rule. loadLevel derives the file name, reads the document and hands it to parseLevel,
 * which settles the level number and environment before anything else, because the later steps
 * depend on them. The helpers then fill that same LevelData by reference: enemies first, then
 * props, tutorial check and objective. The wave check comes last, since it reads the finished
 * enemy list and objective.
 */
#include "game/data/LevelData.h"

#include <cstdio>

#include "game/data/DamageTable.h"
#include "game/data/JsonFile.h"
#include "game/data/JsonNode.h"
#include "game/enemies/ArcadeWaveRules.h"
#include "game/level/CompletionRules.h"

namespace game {

namespace {

// %g drops trailing zeros, so 25.0f is quoted as "25" and 12.5f as "12.5", much as a person would
// write them in the file.
std::string formatDamage(float damage)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(damage));
    return text;
}

// Needs e.slot to be set already, since the table is looked up by level and slot. Exactly one
// source supplies the damage: the table entry if there is one, otherwise the file.
void resolveDamage(EnemyData& e, const JsonNode& n, int level)
{
    const auto fixed = tableDamage(level, e.slot);
    const auto authored = n.optional("damagePerHit");
    if (fixed) {
        // An authored value is refused even if it equals the table's, so a level file cannot hold
        // a damage number that has no effect.
        if (authored) {
            authored->fail("the damage per hit of slot " + std::to_string(e.slot) + " in level " +
                           std::to_string(level) + " is fixed at " +
                           formatDamage(fixed->damagePerHit) + "; remove this field");
        }
        e.startHealth = fixed->startHealth;
        e.damagePerHit = fixed->damagePerHit;
        return;
    }
    if (!authored) {
        n.fail("missing required field \"damagePerHit\" (slot " + std::to_string(e.slot) +
               " in level " + std::to_string(level) + " takes authored damage)");
    }
    // Set on this path alone, so a filled authoredDamage marks an enemy whose damage came from the
    // file. The upper bound of 100 matches the start health given below.
    e.authoredDamage = authored->floating(1.0f, 100.0f);
    e.startHealth = 100;
    e.damagePerHit = *e.authoredDamage;
}

// The two pickups exclude each other by slot: slot 1 may hold a firePickup, the other slots a
// healthPickup. Both are optional, and an absent one leaves its field empty.
void parsePickups(EnemyData& e, const JsonNode& n, int level)
{
    if (const auto h = n.optional("healthPickup")) {
        if (e.slot == 1) {
            h->fail("slot 1 reveals no health pickup (only a firePickup, in arcade waves)");
        }
        e.healthPickup = parsePosition(*h);
    }
    if (const auto f = n.optional("firePickup")) {
        if (e.slot != 1) {
            f->fail("only slot 1 reveals a firePickup");
        }
        // Level 50 is refused here and level 51 is accepted.
        if (level <= 50) {
            f->fail("a firePickup is revealed only in arcade waves (levels above 50)");
        }
        e.firePickup = parsePosition(*f);
    }
}

// Turns one element of the enemies list into an EnemyData. The slot must be read before
// resolveDamage and parsePickups, which both choose their rules by e.slot.
EnemyData parseEnemy(const JsonNode& n, int level)
{
    n.expectObject({"slot", "pose", "waitForStart", "rangeRadius", "damagePerHit", "active",
                    "notShoot", "startShoot", "patrols", "healthPickup", "firePickup"});
    EnemyData e;
    e.slot = n.required("slot").integer(1, 10);
    e.pose = parsePose(n.required("pose"));
    e.waitForStart = n.required("waitForStart").floating(0.0f, 30.0f);
    e.rangeRadius = n.required("rangeRadius").floating(5.0f, 300.0f);
    resolveDamage(e, n, level);
    e.active = n.booleanOr("active", true);
    e.notShoot = n.booleanOr("notShoot", false);
    e.startShoot = n.booleanOr("startShoot", true);
    e.patrols = n.required("patrols").boolean();
    parsePickups(e, n, level);
    return e;
}

void parseEnemies(LevelData& level, const JsonNode& list)
{
    // Eleven entries let slots 1 to 10 index directly, leaving entry 0 unused. An empty string
    // means the slot is still free; otherwise it holds the path of the enemy that took it.
    std::vector<std::string> slotPaths(11);
    for (const JsonNode& n : list.elements(0, 10)) {
        // The slot comes first: a repeated slot explains the errors its other fields would give.
        const JsonNode slotNode = n.required("slot");
        const int slot = slotNode.integer(1, 10);
        std::string& seen = slotPaths[std::size_t(slot)];
        if (!seen.empty()) {
            slotNode.fail("slot " + std::to_string(slot) + " is already used at " + seen);
        }
        // Writing through the reference marks the slot as taken. If /enemies/0 and /enemies/2 both
        // name slot 3, the third enemy fails with a message pointing back to /enemies/0.
        seen = n.path();
        level.enemies.push_back(parseEnemy(n, level.number));
    }
}

// Appends the parsed elements of an optional list of at most 64. A missing key adds nothing, so a
// level without trucks, for instance, simply keeps an empty vector.
template <class T, class Parse>
void parseList(std::vector<T>& out, const JsonNode& root, const char* key, Parse parse)
{
    if (const auto list = root.optional(key)) {
        for (const JsonNode& n : list->elements(0, 64)) {
            out.push_back(parse(n));
        }
    }
}

void parseProps(LevelData& level, const JsonNode& root)
{
    parseList(level.trucks, root, "trucks", parseTruck);
    parseList(level.oilTanks, root, "oilTanks", parseTargetProp);
    parseList(level.tents, root, "tents", parseTargetProp);
    parseList(level.cover, root, "cover", parseCover);
    parseList(level.waterVolumes, root, "waterVolumes", parseVolume);
    parseList(level.decoyZones, root, "decoyZones", parseZone);
    parseList(level.missionTargets, root, "missionTargets", parseMissionTarget);
    parseList(level.joystickMarkers, root, "joystickMarkers", parseMarker);
    parseList(level.pickups, root, "pickups", parsePickup);
    parseList(level.lookouts, root, "lookouts", parseLookout);
    // The single objects stay empty optionals when their key is absent, so users of the level must
    // test them before reading.
    if (const auto g = root.optional("gate")) {
        level.gate = parseGate(*g);
    }
    if (const auto a = root.optional("airstrike")) {
        level.airstrike = parseAirstrike(*a);
    }
    if (const auto p = root.optional("airstrikePickup")) {
        level.airstrikePickup = parsePosition(*p);
    }
    if (const auto t = root.optional("tutorial")) {
        level.tutorial = parseTutorial(*t);
    }
}

// A wave's opening brings in its first enemies by their place in the list, and its rule waits
// for slots 1 to k: a list that lacks them would stop the opening or never let the wave end.
void checkWave(const LevelData& level, const JsonNode& root)
{
    // Fetched again so that the failures below point at the enemies list as a whole, as a missing
    // enemy has no path of its own.
    const JsonNode list = root.required("enemies");
    const int named = enemiesNamedByOpening(level.number);
    if (int(level.enemies.size()) < named) {
        list.fail("the opening of level " + std::to_string(level.number) + " brings in its first " +
                  std::to_string(named) + " enemies, but the list holds " +
                  std::to_string(level.enemies.size()));
    }
    const CompletionRule rule = completionRule(level.number);
    // The goal is part of the loop condition, so rules with another goal skip the loop entirely.
    // With rule.slots at 3, slots 1, 2 and 3 are looked up and the first gap is reported.
    for (int slot = 1; rule.goal == CompletionGoal::SlotsDead && slot <= rule.slots; ++slot) {
        if (!level.enemyInSlot(slot)) {
            list.fail("level " + std::to_string(level.number) + " is won with slots 1 to " +
                      std::to_string(rule.slots) + " destroyed, but has no enemy in slot " +
                      std::to_string(slot));
        }
    }
    // An empty objective can only mean that the field was absent, because text() refuses an empty
    // string.
    if (level.objective.empty()) {
        root.fail("missing required field \"objective\" (the wave's objective panel)");
    }
}

// Leaves the objective empty when the field is missing; whether that is acceptable is decided
// later by checkWave.
void parseObjective(LevelData& level, const JsonNode& root)
{
    const auto node = root.optional("objective");
    if (!node) {
        return;
    }
    if (level.number <= 50) {
        node->fail("an objective panel belongs to arcade waves (levels above 50)");
    }
    level.objective = node->text();
}

} // namespace

// The pointer leads into the enemies vector, so it must not be kept across a change to that
// vector. parseEnemies refuses repeated slots, so the first match is the sole one in a parsed
// level.
const EnemyData* LevelData::enemyInSlot(int slot) const
{
    for (const EnemyData& e : enemies) {
        if (e.slot == slot) {
            return &e;
        }
    }
    return nullptr;
}

std::string levelFileName(int number)
{
    char name[32];
    // The width of 2 is a minimum: 7 gives "07", 70 stays "70" and 100 would give "100". Even the
    // longest int fits, needing 7 + 11 + 5 characters and the terminator, 24 of the 32.
    std::snprintf(name, sizeof name, "levels/%02d.json", number);
    return name;
}

LevelData parseLevel(const nlohmann::json& document, int number, const std::string& file)
{
    // The empty path is the JSON pointer of the whole document. The node refers to document and
    // file without owning them, so both must last until parsing ends.
    const JsonNode root(document, "", file);
    root.expectObject({"level", "environment", "tankPosition", "enemies", "trucks", "oilTanks",
                       "tents", "cover", "waterVolumes", "decoyZones", "gate", "missionTargets",
                       "joystickMarkers", "pickups", "lookouts", "airstrike", "airstrikePickup",
                       "tutorial", "objective"});
    LevelData level;
    const JsonNode numberNode = root.required("level");
    // The range is wider than the set of levels on purpose of the next check: a file for level 7
    // that says 80 gets the message about the mismatch, not one about the range.
    level.number = numberNode.integer(1, 1000);
    if (level.number != number) {
        numberNode.fail("this file holds level " + std::to_string(number) + ", not " +
                        std::to_string(level.number));
    }
    const auto expected = environmentForLevel(number);
    const JsonNode envNode = root.required("environment");
    const std::string envName = envNode.word({"city", "snow", "arcade"});
    // Testing expected first matters: a number without an environment fails here whatever word the
    // file gives, and the dereference below relies on that.
    if (!expected || envName != environmentName(*expected)) {
        envNode.fail("level " + std::to_string(number) + " is played in the " +
                     std::string(expected ? environmentName(*expected) : "no") +
                     " environment, not " + envName);
    }
    level.environment = *expected;
    level.tankPosition = parsePose(root.required("tankPosition"));
    parseEnemies(level, root.required("enemies"));
    parseProps(level, root);
    checkTutorial(level, root);
    parseObjective(level, root);
    // Must follow parseEnemies and parseObjective, whose results checkWave reads.
    if (level.environment == EnvironmentKind::Arcade) {
        checkWave(level, root);
    }
    return level;
}

// The relative name is also the one errors quote, so they say "levels/07.json" without the assets
// directory. The temporary document lives until parseLevel returns, which covers the nodes that
// point into it.
LevelData loadLevel(const std::filesystem::path& assetsDir, int number)
{
    const std::string file = levelFileName(number);
    return parseLevel(readJsonFile(assetsDir / file, file), number, file);
}

} // namespace game
