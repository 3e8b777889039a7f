// The entry points of the camera-view and arcade-wave flows that other components already call.
#include "game/level/Level_Manger.h"

namespace game {

// Not built yet: the camera views and the arcade waves. Callers reach these entry points
// already; until their flows exist they change nothing.
void Level_Manger::Zoom()
{
}
void Level_Manger::changeCameraView()
{
}
void Level_Manger::hideeverything(float /*wait*/)
{
}
void Level_Manger::waveNext()
{
}
void Level_Manger::timer()
{
}
void Level_Manger::countDown()
{
}

} // namespace game
