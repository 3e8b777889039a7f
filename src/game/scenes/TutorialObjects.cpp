/*
 * Hangs a Demo component on each level object and fills its references by looking objects up by
 * name. buildTutorialDirectors makes the shared turret outline once and pairs levels with data by
 * index. For each pair the HUD references come first, then, where the data has a tutorial, the
 * lesson's lists, objects, hints and props. An object that is not found leaves an empty reference,
 * whereas a field name missing from the tables throws. The lookups run once, so the level objects
 * and the HUD must already exist.
 */
#include "game/scenes/TutorialObjects.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "game/data/LevelData.h"
#include "game/scenes/TutorialHints.h"
#include "game/scenes/TutorialProps.h"
#include "game/tutorial/Demo.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace game {

namespace {

using ObjectField = tf::Ref<tf::GameObject> Demo::*;

// Joins a name used in the data to a pointer to a Demo member, so that text can choose which
// reference d.*field sets.
struct NamedField {
    std::string_view name;
    ObjectField field;
};

// The director's fields the level data names, by their names in the data.
const NamedField kObjectFields[] = {
    {"enemy1", &Demo::enemy1},       {"enemy2", &Demo::enemy2},
    {"truck1", &Demo::truck1},       {"oilTanks", &Demo::oilTanks},
    {"airstrike", &Demo::airstrike}, {"airstrikePickup", &Demo::airstrikePickup},
};

// The names must match the keys buildLessonHints returns, letter for letter; a key that is not
// listed here makes fieldNamed throw during wiring.
const NamedField kHintFields[] = {
    {"joystickAnim", &Demo::joystickAnim},
    {"turrentAnim", &Demo::turrentAnim},
    {"resetturrentAnim", &Demo::resetturrentAnim},
    {"zoomDemo", &Demo::zoomDemo},
    {"fireThrowerDemo", &Demo::fireThrowerDemo},
    {"airstrikePickedTxt", &Demo::airstrikePickedTxt},
    {"truckDemoTxt", &Demo::truckDemoTxt},
    {"oiltankerDemoTxt", &Demo::oiltankerDemoTxt},
    {"airstrikeHand", &Demo::airstrikeHand},
};

// The table is taken by reference as auto so that arrays of different lengths keep their bounds
// for the loop.
ObjectField fieldNamed(const auto& table, std::string_view name)
{
    for (const NamedField& f : table) {
        if (f.name == name) {
            return f.field;
        }
    }
    // Callers apply the result to a Demo at once, so there is no usable "not found" value to
    // return.
    throw std::logic_error("the director has no field " + std::string(name));
}

// The first object of that name under root, the shallowest first, inactive ones too.
tf::GameObject* findUnder(tf::GameObject& root, std::string_view name)
{
    // All direct children are compared before any is searched, so a child wins over a grandchild
    // of the same name. The root itself is not compared.
    for (const auto& child : root.children()) {
        if (child->name() == name) {
            return child.get();
        }
    }
    for (const auto& child : root.children()) {
        if (tf::GameObject* found = findUnder(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

tf::Ref<tf::GameObject> refTo(tf::GameObject* o)
{
    return o ? tf::Ref<tf::GameObject>(*o) : tf::Ref<tf::GameObject>();
}

// What every level's director reaches in the HUD and the view.
struct SharedParts {
    tf::GameObject& hudRoot;
    tf::Camera& mainCam;
    tf::GameObject& turretOutline;
};

// The result has the length and order of names; a name that is not found leaves an empty reference
// in its place.
std::vector<tf::Ref<tf::GameObject>> hudObjects(tf::GameObject& hudRoot,
                                                const std::vector<std::string>& names)
{
    std::vector<tf::Ref<tf::GameObject>> out;
    for (const std::string& name : names) {
        out.push_back(refTo(findUnder(hudRoot, name)));
    }
    return out;
}

void wireHud(Demo& d, const SharedParts& s)
{
    d.mainCam = tf::Ref<tf::Camera>(&s.mainCam);
    d.fireBtn = refTo(findUnder(s.hudRoot, "Firebtn"));
    tf::GameObject* stick = findUnder(s.hudRoot, "Joystick");
    d.joystickBg = refTo(stick);
    // The knob is sought under the joystick only, so a "Knob" elsewhere in the HUD cannot be taken
    // for it.
    d.joystickBtn = refTo(stick ? findUnder(*stick, "Knob") : nullptr);
    d.turrentbtn = refTo(findUnder(s.hudRoot, "TurretArea"));
    d.turrentbg = tf::Ref<tf::GameObject>(s.turretOutline);
    d.resetturrentbtn = refTo(findUnder(s.hudRoot, "TurretResetBtn"));
    d.zoomBtn = refTo(findUnder(s.hudRoot, "ZoomBtn"));
    d.airstrikeBtn = refTo(findUnder(s.hudRoot, "AirstrikeBtn"));
}

void buildLessonProps(Demo& d, tf::GameObject& level, const LevelData& data, const TutorialData& t)
{
    d.arrowSet = buildArrowSet(level, t.arrows);
    if (t.demoCamera) {
        d.airstrikeDemoCam = buildDemoCamera(level, *t.demoCamera);
    }
    if (t.enemy2Dummy) {
        d.enemy2Dummy = buildEnemyStandIn(level, *t.enemy2Dummy);
    }
    // Tents are used only when there are no oil tanks, and only the first target gets a fire: no
    // tanks and three tents puts it at the first tent.
    const std::vector<TargetPropData>& targets = data.oilTanks.empty() ? data.tents : data.oilTanks;
    if (!targets.empty()) {
        d.oiltankParticle = buildTargetFire(level, targets.front().pose);
    }
    if (data.airstrike) {
        d.airstrikeDemo = buildAirstrikeFlyover(level, *data.airstrike);
    }
}

void wireLesson(Demo& d, tf::GameObject& level, const LevelData& data, const SharedParts& s)
{
    // The caller has checked that the tutorial is present.
    const TutorialData& t = *data.tutorial;
    d.setEnemies = t.setEnemies;
    d.enableShooting = t.enableShooting;
    for (int slot : t.enemies) {
        // Slot 2 looks for "E2" in this level.
        d.enemies.push_back(refTo(findUnder(level, "E" + std::to_string(slot))));
    }
    d.hideInStart = hudObjects(s.hudRoot, t.hideInStart);
    d.activeInStart = hudObjects(s.hudRoot, t.activeInStart);
    d.hideAfterPickup = hudObjects(s.hudRoot, t.hideAfterPickup);
    for (const auto& [field, name] : t.objects) {
        tf::GameObject* o = findUnder(level, name);
        // A pickup's trigger is named for its kind; what the lesson shows is the pickup it
        // sits in.
        if (o && field == "airstrikePickup" && o->parent() != &level) {
            // One step up at most, and not onto the level itself, or the lesson would show and
            // hide the whole level.
            o = o->parent();
        }
        d.*fieldNamed(kObjectFields, field) = refTo(o);
    }
    for (const auto& [field, hint] : buildLessonHints(s.hudRoot, data.number, t.hints)) {
        d.*fieldNamed(kHintFields, field) = hint;
    }
    buildLessonProps(d, level, data, t);
}

void buildDirector(tf::GameObject& level, const LevelData& data, const SharedParts& s)
{
    Demo& d = level.addChild("Demo").addComponent<Demo>();
    wireHud(d, s);
    if (data.tutorial) {
        wireLesson(d, level, data, s);
    }
    // Markers get their look whether or not the level has a tutorial.
    for (const MarkerData& m : data.joystickMarkers) {
        if (tf::GameObject* marker = findUnder(level, m.name)) {
            addMarkerLook(*marker, m);
        }
    }
}

} // namespace

void buildTutorialDirectors(tf::GameObject& hudRoot, tf::Camera& mainCam,
                            const std::vector<tf::GameObject*>& levels,
                            const std::vector<LevelData>& data)
{
    const SharedParts shared{hudRoot, mainCam, buildTurretAreaOutline(hudRoot)};
    // Stops at the shorter list: ten levels with eight data entries leave the last two without a
    // Demo.
    for (std::size_t i = 0; i < levels.size() && i < data.size(); ++i) {
        buildDirector(*levels[i], data[i], shared);
    }
}

} // namespace game
