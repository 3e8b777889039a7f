#pragma once

#include "platform/core/Scene.h"

namespace game {

struct EnvironmentData;

// The environment template: a factory that builds the static world of one environment (its
// primitives, with their colliders and tags) under the copy's root; building a copy of a foggy
// environment also sets the scene's fog colour and density. The copy is placed by the level
// controller; the data's placement is not applied here.
tf::Prefab makeEnvironmentPrefab(const EnvironmentData& environment);

} // namespace game
