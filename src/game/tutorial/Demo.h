#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/StaticReset.h"

namespace tf {
class Camera;
} // namespace tf

namespace game {

// The tutorial director of a battle level: holds the HUD controls, hints, demo camera and props
// of the level's lessons, sets the level up when it starts (and again at each arcade wave), and
// runs the lessons from the hooks that kills, shots, sightings, pickups and HUD buttons call.
// Every battle level has one; the one awoken last is `instance`. Object fields are wired by the
// scene builder. Hooks end silently at their first failing step, except disableTurrent and
// resetturrentDemo, whose failure reaches their caller; a failing step of a timed sequence ends
// that sequence.
class Demo : public tf::Component {
public:
    Demo() = default;

    // The director created last.
    inline static tf::Ref<Demo> instance;

    // The gameplay camera, off while the demo camera shows.
    tf::Ref<tf::Camera> mainCam;
    // HUD controls hidden at set-up; entry 0 comes back when the joystick lesson ends, entry 6
    // is the flamethrower of the flame lesson.
    std::vector<tf::Ref<tf::GameObject>> hideInStart;
    // HUD controls shown at the set-up of an ordinary level; entry 0 is the fire button.
    std::vector<tf::Ref<tf::GameObject>> activeInStart;
    // Enemies handed to the completion rules' sequencing.
    std::vector<tf::Ref<tf::GameObject>> enemies;
    // Hidden while the airstrike, oil tank and tent demos show.
    std::vector<tf::Ref<tf::GameObject>> hideAfterPickup;
    // The stick's knob and background, and the joystick hint (clip "joystickLeftAnim").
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
    // The demo camera, shared by every demo of the level.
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
    // The truck in the detection volume, none when no truck is there.
    tf::Ref<tf::GameObject> focusedTruck;
    tf::Ref<tf::GameObject> oilTanks;
    tf::Ref<tf::GameObject> oiltankParticle;
    bool setEnemies = false;
    bool enableShooting = true;
    // The level's truck or oil tank is destroyed: the goal of the special-target levels.
    bool oiltankDestroyed = false;
    // The airstrike goal is still to be reported.
    bool checkAirstrikeWin = true;
    int openedLevel = 0;
    // Enemy sightings of the flame lesson, shown on the flame count.
    int fires = 0;

    void awake() override;
    void start() override;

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

    // Delayed steps of the lessons.
    void setEnemyTank();
    void deactiveSecondEnemy();
    void activateStartlvl3();
    void enableFireAnimation();
    void callSecondEnemy();
    void deactiveairstrikePickedTxt();
    void enableOiltankParticle();
    void showHideObjecets();
    // The fire lesson's button back after a shot that left the first enemy standing.
    void showFireBtnAfterMiss();

    static void resetStatics() { instance = {}; }

private:
    inline static tf::StaticReset resetHook{&Demo::resetStatics};

    void levelSetUp();
    // Switches the truck's drive on: it sets off on its route.
    void startTruck();
    void demoCameraOn();
    void demoCameraOff();
    void showGameplayView(bool shown);

    tf::Sequence truckDemo();
    tf::Sequence oilTankDemo();
    tf::Sequence oilTankerReveal();
    tf::Sequence tentReveal();
    tf::Sequence airstrikeIntroduction();
    tf::Sequence airstrikePickupDemo();
};

} // namespace game
