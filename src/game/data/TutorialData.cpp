/*
 * Reads a level's tutorial section and checks it against the level it belongs to. This takes two
 * steps: parseTutorial checks what the section can show by itself, such as known keys, lengths and
 * repeated slots, and checkTutorial later compares it with LevelData, so the enemies, props and
 * markers must be parsed by then. The second step walks the JSON again beside the parsed data, so
 * that a failure points at the offending entry. The name lists near the end serve both as the
 * accepted words and as the text of the error messages.
 */
#include "game/data/TutorialData.h"

#include <algorithm>

#include "game/data/JsonNode.h"
#include "game/data/LevelData.h"

namespace game {

namespace {

// Longer hints do not fit a phone's width at a readable size.
constexpr std::size_t kMaxHintLength = 90;

// What the lesson of a level acts on; the level's tutorial must name each.
struct LessonNeeds {
    // These are keys of the tutorial's "objects" and "hints" tables, not the names of the level
    // objects those keys map to.
    std::vector<std::string_view> objects;
    std::vector<std::string_view> hints;
    bool demoCamera = false;
    bool enemy2Dummy = false;
};

// The braces fill LessonNeeds in member order: objects, hints, demoCamera, enemy2Dummy. Level 2's
// "false, true" therefore asks for a dummy but no camera. A level not listed gets empty needs,
// which checkNeeds takes as having no lesson.
LessonNeeds lessonNeeds(int level)
{
    switch (level) {
    case 1:
        return {{}, {"joystickAnim"}};
    case 2:
        return {{"enemy1", "enemy2"}, {"zoomDemo"}, false, true};
    case 3:
        return {
            {"enemy1", "airstrike"}, {"turrentAnim", "fireThrowerDemo", "resetturrentAnim"}, true};
    case 5:
    case 15:
        return {{"airstrikePickup", "airstrike"}, {"airstrikePickedTxt"}, true};
    case 6:
    case 14:
        return {{"truck1"}, {"truckDemoTxt"}, true};
    case 8:
    case 10:
        return {{}, {"oiltankerDemoTxt"}, true};
    case 7:
    case 12:
    case 21:
    case 24:
    case 26:
    case 28:
        return {{"oilTanks"}, {"oiltankerDemoTxt"}, true};
    default:
        return {};
    }
}

std::string joined(const std::vector<std::string_view>& words)
{
    std::string out;
    for (std::string_view w : words) {
        out += (out.empty() ? "" : ", ") + std::string(w);
    }
    return out;
}

bool contains(const std::vector<std::string_view>& words, std::string_view word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

// A missing key gives an empty list, the same as an empty array. Repeated names are kept as they
// are.
std::vector<std::string> hudList(const JsonNode& n, const char* key)
{
    std::vector<std::string> out;
    if (const auto list = n.optional(key)) {
        for (const JsonNode& e : list->elements(0, 32)) {
            std::string name = e.text();
            if (!contains(tutorialHudControls(), name)) {
                e.fail("\"" + name + "\" is not a HUD control (" + joined(tutorialHudControls()) +
                       ")");
            }
            out.push_back(std::move(name));
        }
    }
    return out;
}

// A map of known keys to non-empty words.
std::map<std::string, std::string> namedWords(const JsonNode& n, const char* key,
                                              const std::vector<std::string_view>& keys,
                                              std::size_t maxLength)
{
    std::map<std::string, std::string> out;
    const auto table = n.optional(key);
    if (!table) {
        return out;
    }
    // items() also walks arrays, using the indexes as keys, so the type is settled first;
    // otherwise an array would be reported as having an unknown field "0".
    if (!table->value().is_object()) {
        table->fail(std::string("expected an object, found ") + table->value().type_name());
    }
    for (const auto& [field, value] : table->value().items()) {
        (void)value;
        // The loop's value is bare JSON, so the entry is fetched again as a JsonNode, which can
        // report a failure at this field.
        const JsonNode entry = table->required(field);
        if (!contains(keys, field)) {
            entry.fail("unknown field \"" + field + "\" (" + joined(keys) + ")");
        }
        std::string words = entry.text();
        if (words.size() > maxLength) {
            entry.fail("longer than " + std::to_string(maxLength) + " characters");
        }
        out.emplace(field, std::move(words));
    }
    return out;
}

// parseTutorial pushes one slot per list element, in order, so t.enemies[i] and entries[i] are the
// same entry. Skipping or sorting slots there would make errors point at the wrong element.
void checkSlots(const LevelData& level, const JsonNode& tutorial, const TutorialData& t)
{
    if (const auto list = tutorial.optional("enemies")) {
        const auto entries = list->elements();
        for (std::size_t i = 0; i < t.enemies.size(); ++i) {
            if (!level.enemyInSlot(t.enemies[i])) {
                entries[i].fail("this level has no enemy in slot " + std::to_string(t.enemies[i]));
            }
        }
    }
}

void checkObjects(const LevelData& level, const JsonNode& tutorial, const TutorialData& t)
{
    // The "objects" table is optional, and required() below would refuse a tutorial that leaves it
    // out, so the empty case returns first.
    if (t.objects.empty()) {
        return;
    }
    const std::vector<std::string> names = levelObjectNames(level);
    const JsonNode table = tutorial.required("objects");
    // With one enemy in slot 1 and one truck, "truck1" mapped to "Truck2" fails here, and the
    // message lists E1 and Truck as the names the level has.
    for (const auto& [field, name] : t.objects) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            std::string known;
            for (const std::string& n : names) {
                known += (known.empty() ? "" : ", ") + n;
            }
            table.required(field).fail("this level has no object \"" + name + "\" (it has " +
                                       (known.empty() ? std::string("none") : known) + ")");
        }
    }
}

void checkNeeds(const LevelData& level, const JsonNode& root)
{
    const LessonNeeds needs = lessonNeeds(level.number);
    // Only objects and hints mark a level as having a lesson, so an entry in lessonNeeds that set
    // nothing but a flag would not be checked.
    const bool lesson = !needs.objects.empty() || !needs.hints.empty();
    if (!lesson) {
        return;
    }
    if (!level.tutorial) {
        root.fail("level " + std::to_string(level.number) +
                  " has a lesson and needs a \"tutorial\" section");
    }
    // A lesson level without a tutorial has already failed above, so the optional holds a value
    // here.
    const TutorialData& t = *level.tutorial;
    const JsonNode tutorial = root.required("tutorial");
    const std::string of = "the lesson of level " + std::to_string(level.number) + " needs ";
    // Chooses where an error is reported: at the named table if the tutorial has it, otherwise at
    // the tutorial section itself.
    const auto where = [&](const char* key) {
        const auto n = tutorial.optional(key);
        return n ? *n : tutorial;
    };
    // Only the presence of the key matters here; checkObjects has already matched the name it maps
    // to against the level.
    for (std::string_view field : needs.objects) {
        if (!t.objects.contains(std::string(field))) {
            where("objects").fail(of + "the object \"" + std::string(field) + "\"");
        }
    }
    for (std::string_view field : needs.hints) {
        if (!t.hints.contains(std::string(field))) {
            where("hints").fail(of + "the hint \"" + std::string(field) + "\"");
        }
    }
    if (needs.demoCamera && !t.demoCamera) {
        tutorial.fail(of + "\"demoCamera\"");
    }
    if (needs.enemy2Dummy && !t.enemy2Dummy) {
        tutorial.fail(of + "\"enemy2Dummy\"");
    }
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may hold the
// reference. The views point at string literals, which last as long.
const std::vector<std::string_view>& tutorialHudControls()
{
    static const std::vector<std::string_view> names{"Firebtn",  "FlameBtn",   "AirstrikeBtn",
                                                     "ZoomBtn",  "ViewBtn",    "TurretResetBtn",
                                                     "Joystick", "TurretArea", "PauseBtn"};
    return names;
}

// An object key used in lessonNeeds must be here too, or namedWords would refuse the very field
// the lesson demands.
const std::vector<std::string_view>& tutorialObjectFields()
{
    static const std::vector<std::string_view> names{"enemy1",   "enemy2",    "truck1",
                                                     "oilTanks", "airstrike", "airstrikePickup"};
    return names;
}

// The spellings are matched exactly, "turrentAnim" included, so a changed key has to change here,
// in lessonNeeds and in the level files together.
const std::vector<std::string_view>& tutorialHintFields()
{
    static const std::vector<std::string_view> names{
        "joystickAnim",       "turrentAnim",  "resetturrentAnim", "zoomDemo",     "fireThrowerDemo",
        "airstrikePickedTxt", "truckDemoTxt", "oiltankerDemoTxt", "airstrikeHand"};
    return names;
}

// The first prop has no number and the count goes on from 2: index 0 gives "Truck", index 1 gives
// "Truck2", and "Truck1" does not occur.
std::string propName(std::string_view base, std::size_t index)
{
    return std::string(base) + (index == 0 ? "" : std::to_string(index + 1));
}

std::vector<std::string> levelObjectNames(const LevelData& level)
{
    std::vector<std::string> out;
    for (const EnemyData& e : level.enemies) {
        // The name comes from the slot, not the place in the list: an enemy in slot 3 is "E3" even
        // when it is listed first.
        out.push_back("E" + std::to_string(e.slot));
    }
    for (std::size_t i = 0; i < level.trucks.size(); ++i) {
        out.push_back(propName("Truck", i));
    }
    for (std::size_t i = 0; i < level.oilTanks.size(); ++i) {
        out.push_back(propName("OilTank", i));
    }
    for (std::size_t i = 0; i < level.tents.size(); ++i) {
        out.push_back(propName("Tent", i));
    }
    for (const MarkerData& m : level.joystickMarkers) {
        // Several markers can share a name, so a name is added once to keep the list in error
        // messages short.
        if (std::find(out.begin(), out.end(), m.name) == out.end()) {
            out.push_back(m.name);
        }
    }
    if (level.airstrikePickup) {
        // The object name is all lower case, while the tutorial field that may refer to it is
        // "airstrikePickup".
        out.emplace_back("airstrikepickup");
    }
    if (level.airstrike) {
        out.emplace_back("airstrike");
    }
    return out;
}

TutorialData parseTutorial(const JsonNode& n)
{
    n.expectObject({"setEnemies", "enableShooting", "enemies", "enemy2Dummy", "demoCamera",
                    "hideInStart", "activeInStart", "hideAfterPickup", "objects", "hints",
                    "arrows"});
    TutorialData t;
    t.setEnemies = n.required("setEnemies").boolean();
    t.enableShooting = n.booleanOr("enableShooting", false);
    if (const auto list = n.optional("enemies")) {
        for (const JsonNode& e : list->elements(0, 10)) {
            const int slot = e.integer(1, 10);
            // Order matters because the slots are handed on in sequence, so a repeat is refused
            // rather than dropped. Whether an enemy stands in the slot is left to checkSlots, as
            // the level is not at hand here.
            if (std::find(t.enemies.begin(), t.enemies.end(), slot) != t.enemies.end()) {
                e.fail("slot " + std::to_string(slot) + " is listed twice");
            }
            t.enemies.push_back(slot);
        }
    }
    // This has to follow the reading of the list; a missing list and an empty one both fail when
    // setEnemies is true.
    if (t.setEnemies && t.enemies.empty()) {
        n.required("setEnemies").fail("setEnemies needs a non-empty \"enemies\" list");
    }
    // The dummy and the camera stay unset when absent, which is how checkNeeds later tells that a
    // lesson lacks them.
    if (const auto d = n.optional("enemy2Dummy")) {
        t.enemy2Dummy = parsePose(*d);
    }
    if (const auto c = n.optional("demoCamera")) {
        c->expectObject({"position", "lookAt"});
        t.demoCamera = DemoCameraData{parsePosition(c->required("position")),
                                      parsePosition(c->required("lookAt"))};
    }
    t.hideInStart = hudList(n, "hideInStart");
    t.activeInStart = hudList(n, "activeInStart");
    t.hideAfterPickup = hudList(n, "hideAfterPickup");
    t.objects = namedWords(n, "objects", tutorialObjectFields(), 64);
    t.hints = namedWords(n, "hints", tutorialHintFields(), kMaxHintLength);
    if (const auto list = n.optional("arrows")) {
        for (const JsonNode& a : list->elements(0, 16)) {
            t.arrows.push_back(parsePose(a));
        }
    }
    return t;
}

// Runs once the level is filled in, with root being the document it came from. The references are
// checked first, so checkNeeds can rely on them.
void checkTutorial(const LevelData& level, const JsonNode& root)
{
    if (level.tutorial) {
        const JsonNode tutorial = root.required("tutorial");
        checkSlots(level, tutorial, *level.tutorial);
        checkObjects(level, tutorial, *level.tutorial);
    }
    // Runs even without a tutorial section, since that is what a lesson level must be refused for:
    // level 4 passes without one, level 5 does not.
    checkNeeds(level, root);
}

} // namespace game
