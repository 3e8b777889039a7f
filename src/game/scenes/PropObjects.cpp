/*
 * Turns a level's data into its prop objects. buildProps goes through the lists in LevelData and
 * hands each entry to a builder, which adds a child under the level, gives it a look and attaches
 * colliders and behaviour components. The gate, the airstrike pickup and the airstrike are
 * optional and are built when the data holds them. Numbered names from propName link the trucks to
 * the lesson data, so a truck that a lesson starts itself is built with its drive switched off.
 */
#include "game/scenes/PropObjects.h"

#include <string>

#include "game/combat/PlayerCollision.h"
#include "game/data/LevelData.h"
#include "game/data/TutorialData.h"
#include "game/enemies/TruckMoving.h"
#include "game/enemies/dummyareacol.h"
#include "game/enemies/lookat.h"
#include "game/enemies/lookat2.h"
#include "game/enemies/waterlevelfailed.h"
#include "game/scenes/AirstrikeObjects.h"
#include "game/scenes/CoverObjects.h"
#include "game/scenes/PickupObjects.h"
#include "game/scenes/PropModels.h"
#include "game/scenes/SceneShapes.h"
#include "game/scenes/TargetProps.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"

namespace game {

namespace {

// The truck's collision box, a little longer than the model. Half its height goes into the
// collider's centre, so the box stands on the ground instead of sinking halfway into it.
const tf::Vec3 kTruckSize{2.6f, 3.0f, 6.8f};

tf::GameObject& prop(tf::GameObject& level, const std::string& name, const std::string& tag,
                     const Pose& pose, const tf::Vec3& size, tf::Color colour)
{
    tf::GameObject& o = level.addChild(name);
    placeAt(o, pose);
    o.setTag(tag);
    shape(o, "Body", tf::PrimitiveType::BevelBox, {0, size.y / 2, 0}, size, colour);
    o.addComponent<tf::BoxCollider>(size).setCenter({0, size.y / 2, 0});
    return o;
}

// As a trigger the sphere reports what enters without blocking it. It is centred on the object
// itself, and the caller adds the component that reacts to the touch.
tf::GameObject& volume(tf::GameObject& level, const std::string& name, const tf::Vec3& at,
                       float radius)
{
    tf::GameObject& o = level.addChild(name);
    o.transform().setPosition(at);
    o.addComponent<tf::SphereCollider>(radius).setTrigger(true);
    return o;
}

// True when the level's lesson starts this object itself (the truck demo drives its truck).
bool startedByLesson(const LevelData& data, const std::string& name)
{
    if (!data.tutorial) {
        return false;
    }
    // The entry's value is a prop name as propName makes it, so the one truck with that name
    // waits. With no "truck1" entry every truck drives from the start.
    const auto truck = data.tutorial->objects.find("truck1");
    return truck != data.tutorial->objects.end() && truck->second == name;
}

void buildTruck(tf::GameObject& level, const std::string& name, const TruckData& t,
                bool waitsForLesson)
{
    tf::GameObject& truck = level.addChild(name);
    placeAt(truck, t.pose);
    truck.setTag("Truck");
    buildTruckModel(truck);
    truck.addComponent<tf::BoxCollider>(kTruckSize).setCenter({0, kTruckSize.y / 2, 0});
    // Kinematic: it pushes what it meets, stays out of the navigation bake and keeps its path.
    tf::Rigidbody& body = truck.addComponent<tf::Rigidbody>();
    body.setMass(6000);
    body.setKinematic(true);

    // The smoke is a child of the fire, so the one switch on this object shows or hides both. It
    // starts off and is handed to TruckMoving as its particle.
    tf::GameObject& burning = truck.addChild("TruckFire");
    burning.transform().setLocalPosition({0, 3, 0});
    burning.addComponent<tf::ParticleSystem>(tf::ParticlePresets::fire());
    burning.addChild("Smoke").addComponent<tf::ParticleSystem>(tf::ParticlePresets::smoke());
    burning.setActive(false);

    // The route hangs under the level, not under the truck: waypoints that were the truck's
    // children would move along with it and could never be reached.
    tf::GameObject& route = level.addChild("TruckPath");
    TruckMoving& drive = truck.addComponent<TruckMoving>();
    // A truck the lesson shows first stands until the lesson switches its drive on.
    drive.setEnabled(!waitsForLesson);
    drive.truck = truck;
    drive.speed = t.speed;
    drive.particle = burning;
    // Waypoints are added in the order of the data and set in world space. An empty path leaves
    // the drive without any.
    for (const tf::Vec3& p : t.path) {
        tf::GameObject& point = route.addChild("Waypoint");
        point.transform().setPosition(p);
        drive.path.emplace_back(point);
    }
}

void buildWater(tf::GameObject& level, const VolumeData& w)
{
    tf::GameObject& water = level.addChild("Water");
    water.transform().setPosition(w.position);
    tf::Material surface;
    surface.color = tf::Color{0.16f, 0.38f, 0.6f, 0.88f};
    surface.emission = tf::Color{0.02f, 0.06f, 0.1f, 1};
    surface.transparent = true;
    surface.specular = 0.7f;
    // The object sits in the middle of the water, so the surface is half the height up. With a
    // size.y of 2, top is 1, and the 0.1 thick slab centred at 0.95 ends exactly there.
    const float top = w.size.y / 2;
    shape(water, "Surface", tf::PrimitiveType::Box, {0, top - 0.05f, 0}, {w.size.x, 0.1f, w.size.z},
          surface);
    // The bank is 0.6 wider on each side and its upper face lies 0.07 below the water's, so it
    // shows as a rim and the two faces never share a plane.
    shape(water, "Bank", tf::PrimitiveType::BevelBox, {0, top - 0.12f, 0},
          {w.size.x + 1.2f, 0.1f, w.size.z + 1.2f}, tf::Color::fromHex(0x6f6a5c));
    // The water's volume reaches up over a tank on it, so the tank's collider touches it as
    // soon as the tracks roll in.
    tf::BoxCollider& reach = water.addComponent<tf::BoxCollider>(
        tf::Vec3(w.size.x, w.size.y + kTankReach, w.size.z));
    // Raising the centre by half the added height keeps the box's underside at the bottom of the
    // water, so all of kTankReach is gained above the surface.
    reach.setCenter({0, kTankReach / 2, 0});
    reach.setTrigger(true);
    water.addComponent<waterlevelfailed>();
}

void buildDecoyZone(tf::GameObject& level, const ZoneData& z)
{
    // Net and trigger take the same radius, so the area drawn as covered is also the one that
    // detects.
    tf::GameObject& zone = volume(level, "DecoyZone", z.position, z.radius);
    buildDecoyNetModel(zone, z.radius);
    zone.addComponent<dummyareacol>();
}

void buildLookout(tf::GameObject& level, const LookoutData& l)
{
    tf::GameObject& tower = level.addChild("Watchtower");
    tower.transform().setPosition(l.position);
    tower.setTag("OB");
    tf::GameObject& head = buildWatchtowerModel(tower);
    tower.addComponent<tf::BoxCollider>(tf::Vec3(3.8f, 10, 3.8f)).setCenter({0, 5, 0});
    // A lookout with a fixed point gets an object there for lookat to aim at; one without gets
    // lookat2 and no target from here. Either goes on the head, so the tower and its collider stay
    // still.
    if (l.watches) {
        tf::GameObject& mark = level.addChild("LookoutTarget");
        mark.transform().setPosition(*l.watches);
        head.addComponent<lookat>().tar = mark;
    } else {
        head.addComponent<lookat2>();
    }
}

// The object stays at the marker's position and only its sphere is lifted, by 2.25: a radius of 3
// then spans from 0.75 below that position to 5.25 above it.
void buildMarker(tf::GameObject& level, const MarkerData& m)
{
    tf::GameObject& marker = volume(level, m.name, m.position, m.radius);
    // Raised so the sphere takes in the tank's roof collider as it drives through.
    marker.getComponent<tf::SphereCollider>()->setCenter({0, kTankReach / 2, 0});
    marker.addComponent<PlayerCollision>();
}

} // namespace

void buildProps(tf::GameObject& level, const LevelData& data)
{
    // Names follow from the index, so reordering the trucks in the data changes which one the
    // lesson's entry matches.
    for (std::size_t i = 0; i < data.trucks.size(); ++i) {
        const std::string name = propName("Truck", i);
        buildTruck(level, name, data.trucks[i], startedByLesson(data, name));
    }
    for (std::size_t i = 0; i < data.oilTanks.size(); ++i) {
        buildOilTank(level, propName("OilTank", i), data.oilTanks[i]);
    }
    for (std::size_t i = 0; i < data.tents.size(); ++i) {
        buildTent(level, propName("Tent", i), data.tents[i]);
    }
    for (const CoverData& c : data.cover) {
        buildCover(level, c);
    }
    for (const VolumeData& w : data.waterVolumes) {
        buildWater(level, w);
    }
    for (const ZoneData& z : data.decoyZones) {
        buildDecoyZone(level, z);
    }
    for (const LookoutData& l : data.lookouts) {
        buildLookout(level, l);
    }
    if (data.gate) {
        prop(level, "Gate", "Gate", data.gate->pose, data.gate->size, tf::Color::fromHex(0x5a5550));
    }
    // Mission targets all share one name; the tag from the data is what tells them apart.
    for (const MissionTargetData& m : data.missionTargets) {
        prop(level, "MissionTarget", m.tag, m.pose, m.size, tf::Color::fromHex(0x8c7b5a));
    }
    for (const MarkerData& m : data.joystickMarkers) {
        buildMarker(level, m);
    }
    // These are switched on explicitly, while the airstrike pickup below keeps the state
    // buildPickup gives it.
    for (const PickupData& p : data.pickups) {
        buildPickup(level, p.name, p.position).setActive(true);
    }
    if (data.airstrikePickup) {
        buildPickup(level, "airstrikepickup", *data.airstrikePickup);
    }
    if (data.airstrike) {
        buildAirstrike(level, *data.airstrike);
    }
}

} // namespace game
