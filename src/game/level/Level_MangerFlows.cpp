// The entry points of the camera-view flows that other components already call.
#include "game/level/Level_Manger.h"

namespace game {

// Not built yet: the camera views. Callers reach these entry points already; until their
// flows exist they change nothing.
void Level_Manger::Zoom()
{
}
void Level_Manger::changeCameraView()
{
}
void Level_Manger::hideeverything(float /*wait*/)
{
}

} // namespace game
