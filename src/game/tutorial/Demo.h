#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"

namespace tf {
class Camera;
} // namespace tf

namespace game {

// The tutorial director of a battle level: holds the lesson objects of the level and the hooks
// that kills, shots, pickups and HUD buttons call. Every battle level has one; the lessons
// themselves are not scripted yet, so the hooks only keep the level state others read.
class Demo : public tf::Component {
public:
    Demo() = default;

    // The director created last.
    inline static tf::Ref<Demo> instance;

    tf::Ref<tf::Camera> mainCam;
    std::vector<tf::Ref<tf::GameObject>> hideInStart;
    // Entry 0 is the fire button.
    std::vector<tf::Ref<tf::GameObject>> activeInStart;
    // Enemies handed to the completion rules' sequencing.
    std::vector<tf::Ref<tf::GameObject>> enemies;
    std::vector<tf::Ref<tf::GameObject>> hideAfterPickup;
    tf::Ref<tf::GameObject> joystickBtn;
    tf::Ref<tf::GameObject> joystickBg;
    tf::Ref<tf::GameObject> joystickAnim;
    tf::Ref<tf::GameObject> player;
    tf::Ref<tf::GameObject> turrentbtn;
    tf::Ref<tf::GameObject> turrentbg;
    tf::Ref<tf::GameObject> turrentAnim;
    tf::Ref<tf::GameObject> resetturrentbtn;
    tf::Ref<tf::GameObject> resetturrentAnim;
    tf::Ref<tf::GameObject> enemy1;
    tf::Ref<tf::GameObject> enemy2;
    tf::Ref<tf::GameObject> enemy2Dummy;
    tf::Ref<tf::GameObject> zoomBtn;
    tf::Ref<tf::GameObject> zoomDemo;
    tf::Ref<tf::GameObject> airstrikeBtn;
    tf::Ref<tf::GameObject> airstrikeDemo;
    tf::Ref<tf::GameObject> airstrikeDemoCam;
    tf::Ref<tf::GameObject> airstrike;
    tf::Ref<tf::GameObject> airstrikePickedTxt;
    tf::Ref<tf::GameObject> truckDemoTxt;
    tf::Ref<tf::GameObject> oiltankerDemoTxt;
    tf::Ref<tf::GameObject> arrowSet;
    tf::Ref<tf::GameObject> airstrikeHand;
    tf::Ref<tf::GameObject> fireThrowerDemo;
    tf::Ref<tf::GameObject> airstrikePickup;
    tf::Ref<tf::GameObject> fireBtn;
    tf::Ref<tf::GameObject> truck1;
    tf::Ref<tf::GameObject> focusedTruck;
    tf::Ref<tf::GameObject> oilTanks;
    tf::Ref<tf::GameObject> oiltankParticle;
    bool setEnemies = false;
    bool enableShooting = true;
    bool oiltankDestroyed = false;
    bool checkAirstrikeWin = true;
    int openedLevel = 0;
    int fires = 0;

    void awake() override;

    // Hooks other components call.
    void startFunctionOnWave();
    void disableJoystick();
    void disableTurrent();
    void joystickLeftDemo();
    void joystickStopDemo();
    void airstrikePicked();
    void hideFireBtn();
    void checkTruckDestroy();
    void checkOilTankDestroy();
    void checkLevelCompleteAirstrike();
    void airstrikeClicked();
    void zoomPressed();
    void firstEnemyKilled();
    void firstEnemyKilled1();
    void resetturrentDemo();
    void activeAirstrikePickup();
    void enableOilTanker();
    void enableBarrelAnim();
    void showTentCam();

    static void resetStatics() { instance = {}; }

private:
    inline static tf::StaticReset resetHook{&Demo::resetStatics};
};

} // namespace game
