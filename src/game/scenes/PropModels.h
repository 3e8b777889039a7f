#pragma once

namespace tf {
class GameObject;
} // namespace tf

namespace game {

// Models of the level's props, built from primitives under a root whose pose is left to the
// caller; forward is +Z and the ground is y = 0. No colliders: the builders that place the
// models add those.

// A military supply truck, about 2.6 wide, 3 tall and 6.5 long.
void buildTruckModel(tf::GameObject& root);

// A ground-attack jet, about 13 long with a 12 wingspan, nose along +Z; its turbine fan spins
// and its exhaust burns.
void buildAircraftModel(tf::GameObject& root);

// A watchtower about 9 tall on a 3.6 square; returns the searchlight's head, at the top, which
// turns to what it watches.
tf::GameObject& buildWatchtowerModel(tf::GameObject& root);

// A camouflage net on four poles over a circle of the given radius.
void buildDecoyNetModel(tf::GameObject& root, float radius);

} // namespace game
