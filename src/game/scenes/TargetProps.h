#pragma once

#include <string>

namespace tf {
class GameObject;
} // namespace tf

namespace game {

struct TargetPropData;

// The special targets some levels are won by: tagged "oiltank" with one box collider on the
// named root (what shells and the detection volume report), drawn to their size; hidden at
// start where the data says so, for a lesson to reveal.

// A fuel tank: a cylinder with a domed top on a plinth, pipes and a hazard band.
tf::GameObject& buildOilTank(tf::GameObject& level, const std::string& name,
                             const TargetPropData& data);
// A field tent: a ridged canvas roof over low walls, with a flag pole.
tf::GameObject& buildTent(tf::GameObject& level, const std::string& name,
                          const TargetPropData& data);

} // namespace game
