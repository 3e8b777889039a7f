// The step from one arcade wave to the next, inside the one level scene.
#include <string>

#include "game/combat/Level_Completed.h"
#include "game/combat/bulletcameraeffect.h"
#include "game/data/LevelData.h"
#include "game/level/LevelResetSet.h"
#include "game/level/Level_Manger.h"
#include "game/state/GameState.h"
#include "game/tutorial/Demo.h"
#include "platform/anim/Tween.h"
#include "platform/core/EngineLog.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr int kWaveReward = 1000;
// Matches the ten-second wait in waveWork() that follows timer(). The two must change together, or
// the labels vanish before the count ends or linger after it.
constexpr int kCountFrom = 10;

} // namespace

void Level_Manger::waveNext()
{
    // A second report of the same win (a later kill, a repeated check) must not pay twice or
    // skip a wave.
    if (waveTransition_) {
        return;
    }
    // Below the last level the flag goes up before the sequence starts and stays up until
    // startNextWave() lowers it. The last level has no wave to follow, so the completion component
    // takes over.
    if (openedLevel < kLevelCount) {
        waveTransition_ = true;
        startSequence(waveWork());
    } else if (Level_Completed* completion = Level_Completed::instance.get()) {
        completion->complete();
    }
}

// Runs the change of wave as timed steps: startNextWave() comes 24 seconds in (3 + 3 + 10 + 3 + 5)
// and the fade screen goes half a second later. Each step is guarded on its own, and one that
// fails ends the sequence there.
tf::Sequence Level_Manger::waveWork()
{
    const bool begun = tf::guardedStep([&] {
        triggerAnalytics(1);
        if (Level_Completed* completion = Level_Completed::instance.get()) {
            completion->checkEnemyShooting();
        }
        winningAudio->setActive(true);
    });
    if (!begun) {
        co_return;
    }
    co_await tf::seconds(3);
    const bool paid = tf::guardedStep([&] {
        congratsTextArcade->setActive(true);
        GameState::addCoins(kWaveReward);
    });
    if (!paid) {
        co_return;
    }
    co_await tf::seconds(3);
    const bool counting = tf::guardedStep([&] {
        congratsTextArcade->setActive(false);
        enemycount->text = "-";
        wavecount->text = "-";
        timer();
    });
    if (!counting) {
        co_return;
    }
    co_await tf::seconds(10);
    // Read once here and used for every later index. With 51 stored, levels[50] goes off,
    // Objectives[1] is shown, and startNextWave() switches on levels[51], the object of level 52.
    const int stored = GameState::openedLevel();
    const bool objective = tf::guardedStep([&] {
        winningAudio->setActive(false);
        startText->setEnabled(false);
        nextwavetext->setEnabled(false);
        levels.at(std::size_t(stored - 1))->setActive(false);
        Objectives.at(std::size_t(stored - 50))->setActive(true);
        backPanel->setActive(true);
    });
    if (!objective) {
        co_return;
    }
    co_await tf::seconds(3);
    const bool faded = tf::guardedStep([&] {
        Objectives.at(std::size_t(stored - 50))->setActive(false);
        backPanel->setActive(false);
        fadeinScreen->setActive(true);
        fadeinScreen->getComponent<tf::Tween>()->restart();
    });
    if (!faded) {
        co_return;
    }
    co_await tf::seconds(5);
    if (!tf::guardedStep([&] { startNextWave(stored); })) {
        co_return;
    }
    co_await tf::seconds(0.5f);
    tf::guarded([&] { fadeinScreen->setActive(false); });
}

// Everything down to the increment still sees the level just won. With openedLevel at 51 the label
// reads 2, and tankPosition[51] is the pose for that second wave.
void Level_Manger::startNextWave(int stored)
{
    wavecount->text = std::to_string(openedLevel - 49);
    const Pose& pose = tankPosition.at(std::size_t(openedLevel));
    PlayerTank->transform().setPosition(pose.position);
    PlayerTank->transform().setEulerAngles(pose.eulerAngles());
    if (tf::Rigidbody* body = PlayerTank->getComponent<tf::Rigidbody>().get()) {
        // The tank may still be driving when it is moved; without this it would carry its old
        // speed into the new spot.
        body->setVelocity(tf::Vec3(0));
    }
    if (tf::ChaseCamera* chase = Main_Camera.get()) {
        chase->snap();
    }
    if (openedLevel == kLevelCount) {
        return;
    }
    levels.at(std::size_t(stored))->setActive(true);
    GameState::setOpenedLevel(openedLevel + 1);
    openedLevel += 1;
    // Lowered only after openedLevel has moved on, so a win reported from here counts for the new
    // wave.
    waveTransition_ = false;
    if (Level_Completed* completion = Level_Completed::instance.get()) {
        completion->currentEnemy = 0;
        // One completion component serves the scene: it judges the coming wave by its own row.
        completion->currentLevel = openedLevel;
    }
    if (Demo* director = Demo::instance.get()) {
        director->startFunctionOnWave();
    }
    if (bulletcameraeffect* map = bulletcameraeffect::instance.get()) {
        map->setMap();
    }
    // Gathered again after the new level's object is switched on, so no entry from the previous
    // wave's search remains.
    aboveArrows.clear();
    for (tf::FloatingLabel* label : tf::FloatingLabel::findAll()) {
        aboveArrows.emplace_back(label);
    }
    clearResetSet(LevelExit::WaveStep);
}

void Level_Manger::timer()
{
    counter = kCountFrom;
    startText->setEnabled(true);
    nextwavetext->setEnabled(true);
    countDown();
}

void Level_Manger::countDown()
{
    startSequence(countDownStep());
}

// Shows one number for a second, then starts a fresh sequence for the next through countDown().
// From 10 the label runs down to 1; at 0 the chain ends without writing, and waveWork() hides the
// labels.
tf::Sequence Level_Manger::countDownStep()
{
    if (counter <= 0) {
        co_await tf::nextFrame();
        co_return;
    }
    if (!tf::guardedStep([&] { startText->text = std::to_string(counter); })) {
        co_return;
    }
    co_await tf::seconds(1);
    counter -= 1;
    countDown();
}

} // namespace game
