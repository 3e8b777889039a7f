#pragma once

#include <vector>

#include "game/data/Pose.h"

namespace tf {
class GameObject;
} // namespace tf

namespace game {

struct AirstrikeData;
struct DemoCameraData;
struct MarkerData;

// The 3D objects of the lessons, each built under the level object and inactive unless said.

// "DemoCamera": a camera drawn over the gameplay view (higher depth), at its place, looking at
// its point.
tf::GameObject& buildDemoCamera(tf::GameObject& level, const DemoCameraData& camera);
// "ArrowSet": glowing chevrons on the ground, each pointing along its pose's yaw.
tf::GameObject& buildArrowSet(tf::GameObject& level, const std::vector<Pose>& arrows);
// "Enemy2Dummy": an unmanned tank parked where level 2's second enemy will come in; active.
tf::GameObject& buildEnemyStandIn(tf::GameObject& level, const Pose& pose);
// "OilTankFire": the fire and smoke of a destroyed oil tank or tent.
tf::GameObject& buildTargetFire(tf::GameObject& level, const Pose& target);
// "AirstrikeDemo": an aircraft flying the airstrike's path in 3.2 s, setting off a blast at its
// first leg's end; it flies from the start each time it is shown.
tf::GameObject& buildAirstrikeFlyover(tf::GameObject& level, const AirstrikeData& path);
// A disc on the ground under a joystick marker, so a player sees where to drive.
void addMarkerLook(tf::GameObject& marker, const MarkerData& data);

} // namespace game
