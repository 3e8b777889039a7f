#include "game/data/LevelProps.h"

#include <algorithm>

#include "game/data/JsonNode.h"

namespace game {

namespace {

tf::Vec3 parseSize(const JsonNode& node)
{
    return node.vec3(0.1f, 500.0f);
}

} // namespace

TruckData parseTruck(const JsonNode& n)
{
    n.expectObject({"pose", "speed", "path"});
    TruckData t;
    t.pose = parsePose(n.required("pose"));
    t.speed = n.required("speed").floating(0.5f, 50.0f);
    for (const JsonNode& p : n.required("path").elements(2)) {
        t.path.push_back(parsePosition(p));
    }
    return t;
}

TargetPropData parseTargetProp(const JsonNode& n)
{
    n.expectObject({"pose", "size", "hiddenAtStart"});
    return {parsePose(n.required("pose")), parseSize(n.required("size")),
            n.booleanOr("hiddenAtStart", false)};
}

VolumeData parseVolume(const JsonNode& n)
{
    n.expectObject({"position", "size"});
    return {parsePosition(n.required("position")), parseSize(n.required("size"))};
}

ZoneData parseZone(const JsonNode& n)
{
    n.expectObject({"position", "radius"});
    return {parsePosition(n.required("position")), n.required("radius").floating(0.5f, 200.0f)};
}

GateData parseGate(const JsonNode& n)
{
    n.expectObject({"pose", "size"});
    return {parsePose(n.required("pose")), parseSize(n.required("size"))};
}

MissionTargetData parseMissionTarget(const JsonNode& n)
{
    n.expectObject({"pose", "size", "tag"});
    return {parsePose(n.required("pose")), parseSize(n.required("size")),
            n.required("tag").word({"ED", "Mission"})};
}

MarkerData parseMarker(const JsonNode& n)
{
    n.expectObject({"name", "position", "radius"});
    return {n.required("name").word({"joystickLeft", "joystickStop"}),
            parsePosition(n.required("position")), n.required("radius").floating(0.5f, 50.0f)};
}

AirstrikeData parseAirstrike(const JsonNode& n)
{
    n.expectObject({"planeStart", "movePoint", "movePoint2", "explosion"});
    return {parsePosition(n.required("planeStart")), parsePosition(n.required("movePoint")),
            parsePosition(n.required("movePoint2")), parsePosition(n.required("explosion"))};
}

TutorialData parseTutorial(const JsonNode& n)
{
    n.expectObject({"setEnemies", "enableShooting", "enemies", "enemy2Dummy", "demoCamera"});
    TutorialData t;
    t.setEnemies = n.required("setEnemies").boolean();
    t.enableShooting = n.booleanOr("enableShooting", false);
    if (const auto list = n.optional("enemies")) {
        for (const JsonNode& e : list->elements(0, 10)) {
            const int slot = e.integer(1, 10);
            if (std::find(t.enemies.begin(), t.enemies.end(), slot) != t.enemies.end()) {
                e.fail("slot " + std::to_string(slot) + " is listed twice");
            }
            t.enemies.push_back(slot);
        }
    }
    if (t.setEnemies && t.enemies.empty()) {
        n.required("setEnemies").fail("setEnemies needs a non-empty \"enemies\" list");
    }
    if (const auto d = n.optional("enemy2Dummy")) {
        t.enemy2Dummy = parsePose(*d);
    }
    if (const auto c = n.optional("demoCamera")) {
        c->expectObject({"position", "lookAt"});
        t.demoCamera = DemoCameraData{parsePosition(c->required("position")),
                                      parsePosition(c->required("lookAt"))};
    }
    return t;
}

} // namespace game
