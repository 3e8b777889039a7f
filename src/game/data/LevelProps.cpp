/*
 * Parses the objects of a level other than its enemies, one function per kind. Each function first
 * rejects unknown keys, then reads the fields with their limits and returns a plain value, failing
 * at the node at fault. They share no state and know nothing of the level around them, so rules
 * that span several objects belong to the callers.
 */
#include "game/data/LevelProps.h"

#include "game/data/JsonNode.h"

namespace game {

namespace {

// The lower bound keeps zero and negative edges out, for each of the three axes separately.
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
    // A path needs at least two points, so a truck with a single waypoint is refused; there is no
    // upper limit on the count.
    for (const JsonNode& p : n.required("path").elements(2)) {
        t.path.push_back(parsePosition(p));
    }
    return t;
}

TargetPropData parseTargetProp(const JsonNode& n)
{
    n.expectObject({"pose", "size", "hiddenAtStart"});
    // The values fill the struct by position, so their order must match its member declarations.
    // Braces also fix the evaluation from left to right: if pose and size are both missing, pose
    // is reported.
    return {parsePose(n.required("pose")), parseSize(n.required("size")),
            n.booleanOr("hiddenAtStart", false)};
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string_view>& coverKinds()
{
    static const std::vector<std::string_view> kinds{"sandbags", "barrier", "crates", "rocks"};
    return kinds;
}

CoverData parseCover(const JsonNode& n)
{
    n.expectObject({"kind", "pose", "size"});
    CoverData c;
    // The same four words as in coverKinds(), written out because word() takes an initializer list
    // and not a vector. A new kind must be added in both places.
    c.kind = n.required("kind").word({"sandbags", "barrier", "crates", "rocks"});
    c.pose = parsePose(n.required("pose"));
    c.size = n.required("size").vec3(0.5f, 60.0f);
    return c;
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
    // The tag is kept as the exact word from the file, as are the names of markers and pickups
    // below.
    return {parsePose(n.required("pose")), parseSize(n.required("size")),
            n.required("tag").word({"ED", "Mission"})};
}

MarkerData parseMarker(const JsonNode& n)
{
    n.expectObject({"name", "position", "radius"});
    return {n.required("name").word({"joystickLeft", "joystickStop"}),
            parsePosition(n.required("position")), n.required("radius").floating(0.5f, 50.0f)};
}

PickupData parsePickup(const JsonNode& n)
{
    n.expectObject({"name", "position"});
    return {n.required("name").word({"healthpickup", "FlameThrowerPickUp"}),
            parsePosition(n.required("position"))};
}

LookoutData parseLookout(const JsonNode& n)
{
    n.expectObject({"position", "watches"});
    LookoutData l;
    l.position = parsePosition(n.required("position"));
    // Without this field, watches keeps the value that LookoutData gives it by default.
    if (const auto w = n.optional("watches")) {
        l.watches = parsePosition(*w);
    }
    return l;
}

// All four points are required, so an airstrike is either described completely or refused.
AirstrikeData parseAirstrike(const JsonNode& n)
{
    n.expectObject({"planeStart", "movePoint", "movePoint2", "explosion"});
    return {parsePosition(n.required("planeStart")), parsePosition(n.required("movePoint")),
            parsePosition(n.required("movePoint2")), parsePosition(n.required("explosion"))};
}

} // namespace game
