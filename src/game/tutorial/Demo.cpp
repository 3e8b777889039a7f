#include "game/tutorial/Demo.h"

#include "game/state/StateKeys.h"
#include "platform/store/Prefs.h"

namespace game {

void Demo::awake()
{
    instance = tf::Ref<Demo>(this);
    openedLevel = tf::Prefs::getInt(keys::openedLevel);
}

// The lessons are not scripted yet: every hook is reachable and ends without changing the
// level, so the kills, shots and buttons that call them play as in a level without a lesson.
void Demo::startFunctionOnWave()
{
}
void Demo::disableJoystick()
{
}
void Demo::disableTurrent()
{
}
void Demo::joystickLeftDemo()
{
}
void Demo::joystickStopDemo()
{
}
void Demo::airstrikePicked()
{
}
void Demo::hideFireBtn()
{
}
void Demo::checkTruckDestroy()
{
}
void Demo::checkOilTankDestroy()
{
}
void Demo::checkLevelCompleteAirstrike()
{
}
void Demo::airstrikeClicked()
{
}
void Demo::zoomPressed()
{
}
void Demo::firstEnemyKilled()
{
}
void Demo::firstEnemyKilled1()
{
}
void Demo::resetturrentDemo()
{
}
void Demo::activeAirstrikePickup()
{
}
void Demo::enableOilTanker()
{
}
void Demo::enableBarrelAnim()
{
}
void Demo::showTentCam()
{
}

} // namespace game
