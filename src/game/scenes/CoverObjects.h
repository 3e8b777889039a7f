#pragma once

namespace tf {
class GameObject;
} // namespace tf

namespace game {

struct CoverData;

// One piece of the level's cover under its level object: the model of its kind filling its box,
// and a static box collider tagged "OB", so shells burst on it and the navigation bake and the
// tanks' tracks go round it.
tf::GameObject& buildCover(tf::GameObject& level, const CoverData& cover);

} // namespace game
