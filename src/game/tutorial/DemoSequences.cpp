// The director's timed demos: each step waits on the game clock, then acts. A step that fails
// ends its demo.
#include "game/tutorial/Demo.h"
#include "game/tutorial/DemoSteps.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {

// The tent of level 26 stands farther off: its reveal holds the view longer.
constexpr int kLongTentRevealLevel = 26;

} // namespace

tf::Sequence Demo::truckDemo()
{
    co_await tf::seconds(2.0f);
    demoCameraOn();
    co_await tf::seconds(2.5f);
    demo::showWithTween(truckDemoTxt);
    co_await tf::seconds(3.0f);
    truckDemoTxt->setActive(false);
    demoCameraOff();
    // Brings back the controls that levelSetUp() hid.
    demo::setAllActive(hideInStart, true);
    co_await tf::seconds(0.5f);
    startTruck();
    if (tf::AudioSource* engine = truck1->getComponent<tf::AudioSource>().get()) {
        engine->play();
    }
}

tf::Sequence Demo::oilTankDemo()
{
    co_await tf::seconds(1.2f);
    arrowSet->setActive(true);
    // Optional here, unlike in the two reveals below, where a missing oil tank object ends the
    // sequence.
    if (oilTanks) {
        oilTanks->setActive(true);
    }
    demoCameraOn();
    demo::showWithTween(oiltankerDemoTxt);
    co_await tf::seconds(3.0f);
    demoCameraOff();
    oiltankerDemoTxt->setActive(false);
}

tf::Sequence Demo::oilTankerReveal()
{
    co_await tf::seconds(2.0f);
    oilTanks->setActive(true);
    demoCameraOn();
    // Hidden only once the demo camera is on, and shown again as the last step.
    demo::setAllActive(hideAfterPickup, false);
    demo::showWithTween(oiltankerDemoTxt);
    co_await tf::seconds(2.5f);
    demoCameraOff();
    oiltankerDemoTxt->setActive(false);
    arrowSet->setActive(true);
    demo::setAllActive(hideAfterPickup, true);
}

tf::Sequence Demo::tentReveal()
{
    co_await tf::seconds(1.5f);
    demo::setAllActive(hideAfterPickup, false);
    oilTanks->setActive(true);
    demoCameraOn();
    demo::showWithTween(oiltankerDemoTxt);
    // Level 26 gets its view back after 1.5 + 5 = 6.5 s, other levels after 4 s.
    co_await tf::seconds(openedLevel == kLongTentRevealLevel ? 5.0f : 2.5f);
    demo::setAllActive(hideAfterPickup, true);
    demoCameraOff();
    oiltankerDemoTxt->setActive(false);
}

tf::Sequence Demo::airstrikeIntroduction()
{
    if (openedLevel != 3) {
        activeInStart.at(0)->setActive(false);
    }
    // The button stays active though undrawn, so activeInHierarchy() tests on it still answer as
    // before.
    demo::setDrawn(*fireBtn, false);
    co_await tf::seconds(1.5f);
    enemy1->setActive(false);
    demoCameraOn();
    // The camera runs alone for 3.2 s; the airstrike demo then shows from 4.7 s to 9.7 s after the
    // start.
    co_await tf::seconds(3.2f);
    airstrikeDemo->setActive(true);
    co_await tf::seconds(5.0f);
    airstrikeDemo->setActive(false);
    demoCameraOff();
    demo::showWithTween(airstrikeBtn);
}

tf::Sequence Demo::airstrikePickupDemo()
{
    co_await tf::seconds(1.0f);
    demoCameraOn();
    co_await tf::seconds(2.0f);
    airstrikeDemo->setActive(true);
    co_await tf::seconds(3.5f);
    airstrikeDemo->setActive(false);
    // activeAirstrikePickup() hides this button, so it appears here as the reward of the pickup.
    demo::showWithTween(airstrikeBtn);
    demoCameraOff();
    // Stays up until airstrikeClicked() hides it.
    airstrikeHand->setActive(true);
}

} // namespace game
