/*
 * Runs an arcade wave from its opening to its last kills. start() clears the counters, and a
 * second later activeenemyinstart() chooses the opening for openedLevel. EnemySlotHealth then
 * reports kills through instance, and activeNextEnemyOnKill() answers them by the level's rule.
 * The timed work sits in two sequences, bringInEvery() and minutes(), which both note when their
 * next step is due. onDisable() turns those times into remaining waits, and resumeClocks() starts
 * new sequences from them.
 */
#include "game/enemies/EnemyActive.h"

#include <algorithm>
#include <string>

#include "game/enemies/ArcadeWaveRules.h"
#include "game/enemies/EnemyShooting.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/level/Level_Manger.h"
#include "game/state/GameState.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/kits/MapIcon.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr float kOpeningDelay = 1;
constexpr float kHealthBarDelay = 2;
// Counted from ActiveAllEnemy, which the opening calls 1 s after the start, so such a wave may
// fire from 3 s on.
constexpr float kAllFireDelay = 2;
constexpr float kMinute = 60;
constexpr float kNextPairDelay = 1.5f;

void showEnemyCount(int count)
{
    if (Level_Manger* level = Level_Manger::instance.get()) {
        level->enemycount->text = std::to_string(count);
    }
}

} // namespace

void EnemyActive::awake()
{
    instance = tf::Ref<EnemyActive>(this);
}

void EnemyActive::start()
{
    mint = 0;
    openedLevel = GameState::openedLevel();
    currentEnemy = 0;
    enemyKilled = 0;
    // Slots of this wave that come in later have not started yet: an earlier level's kills in
    // those slots must not count as this wave's.
    for (int slot = 1; slot <= kEnemySlotCount; ++slot) {
        *enemySlotFields(slot).dead = false;
    }
    arrivals_ = 0;
    nextArrival_ = 0;
    held_ = false;
    invoke(&EnemyActive::activeenemyinstart, kOpeningDelay);
    startSequence(waveminAnalytics());
    // Guarded so that a failure to show the count still leaves the health bars scheduled below.
    tf::guarded([&] { showEnemyCount(int(enemies.size())); });
    invoke(&EnemyActive::activeEnemyhealthBar, kHealthBarDelay);
}

void EnemyActive::onDisable()
{
    // Before start() there are no clocks to save. While already held, the saved waits must stay
    // untouched, because the due times they came from are out of date.
    if (!started() || held_) {
        return;
    }
    // Deactivation stops the timed sequences; a component merely disabled keeps them.
    held_ = !gameObject().activeInHierarchy();
    const double now = tf::Time::timeAsDouble();
    // An arrival due at 100 s in a wave held back at 97 s leaves 3 s; if the wave returns at 130
    // s, the enemy comes at 133 s. A due time already past leaves 0, not a negative wait.
    arrivalLeft_ = std::max(0.0, arrivalAt_ - now);
    minuteLeft_ = std::max(0.0, minuteAt_ - now);
}

void EnemyActive::onEnable()
{
    if (held_) {
        held_ = false;
        resumeClocks();
    }
}

void EnemyActive::resumeClocks()
{
    if (nextArrival_ < arrivals_) {
        startSequence(bringInEvery(arrivalLeft_));
    }
    startSequence(minutes(minuteLeft_));
}

EnemyShooting& EnemyActive::fireOf(std::size_t index) const
{
    // at() throws on an index beyond the wave; the guarded steps that lead here turn that into a
    // skipped step.
    return *enemies.at(index)->getComponentInChildren<EnemyShooting>(true);
}

void EnemyActive::showEnemy(std::size_t index) const
{
    tf::GameObject& enemy = *enemies.at(index);
    enemy.setActive(true);
    tf::MapIcon::findOn(enemy)->show();
}

// The flags are set before the cycle starts because eS() ends at once while startShoot is false.
// The cycle does not wait for the player to come into range.
void EnemyActive::permitFire(std::size_t index) const
{
    EnemyShooting& fire = fireOf(index);
    fire.notShoot = false;
    fire.startShoot = true;
    EnemyShooting::gotyou = true;
    fire.startMainRoutine();
}

void EnemyActive::bringIn(std::size_t index) const
{
    showEnemy(index);
    permitFire(index);
}

void EnemyActive::activeenemyinstart()
{
    const WaveOpeningRule rule = waveOpening(openedLevel);
    tf::guarded([&] {
        switch (rule.kind) {
        case WaveOpening::Group:
            openWithGroup(rule.count);
            break;
        case WaveOpening::All:
            ActiveAllEnemy();
            break;
        case WaveOpening::Clocked:
            arrivals_ = rule.count;
            nextArrival_ = 0;
            arrivalInterval_ = rule.interval;
            // resumeClocks() passes this wait on, so 0 lets the first enemy in as soon as a held
            // wave returns.
            arrivalLeft_ = 0;
            // Held back at this moment, the arrivals begin when the wave comes back.
            if (!held_) {
                startSequence(bringInEvery(0));
            }
            break;
        case WaveOpening::None:
            break;
        }
    });
}

// The first count enemies are shown and start firing; the rest only get their flags set. count
// must not exceed the wave's size, or at() throws in the first loop, before any fire is permitted.
void EnemyActive::openWithGroup(int count) const
{
    for (std::size_t i = 0; i < std::size_t(count); ++i) {
        showEnemy(i);
    }
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        EnemyShooting& fire = fireOf(i);
        fire.notShoot = false;
        fire.startShoot = true;
    }
    EnemyShooting::gotyou = true;
    for (std::size_t i = 0; i < std::size_t(count); ++i) {
        fireOf(i).startMainRoutine();
    }
}

void EnemyActive::ActiveAllEnemy()
{
    tf::guarded([&] {
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            showEnemy(i);
        }
        invoke(&EnemyActive::activeshooting, kAllFireDelay);
    });
}

void EnemyActive::activeshooting()
{
    tf::guarded([&] {
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            permitFire(i);
        }
    });
}

// With 3 arrivals, an interval of 10 s and a first wait of 0, enemies 0, 1 and 2 come at 0, 10 and
// 20 s. The position is kept in nextArrival_, not in the sequence, so a sequence started after a
// pause continues with the enemy that is due.
tf::Sequence EnemyActive::bringInEvery(double firstWait)
{
    double wait = firstWait;
    while (nextArrival_ < arrivals_) {
        if (wait > 0) {
            arrivalAt_ = tf::Time::timeAsDouble() + wait;
            co_await tf::seconds(wait);
        }
        const std::size_t i = std::size_t(nextArrival_++);
        if (!tf::guardedStep([&] { bringIn(i); })) {
            // With both counters equal, resumeClocks() does not start the arrivals again either.
            arrivals_ = nextArrival_; // an enemy that cannot come ends the opening
            co_return;
        }
        wait = arrivalInterval_;
    }
}

void EnemyActive::countKill(int killed)
{
    enemyKilled = killed;
    showEnemyCount(int(enemies.size()) - killed);
}

void EnemyActive::activeNextEnemyOnKill()
{
    // Kills in levels outside 51 to 70 neither bring in an enemy nor change the count here.
    if (openedLevel < 51 || openedLevel > 70) {
        return;
    }
    const WaveKillRule rule = waveKillRule(openedLevel);
    const int n = int(enemies.size());
    const int k = enemyKilled;
    tf::guarded([&] {
        if (k >= n - 1) {
            return; // the last kill leaves the count at 1; the wave's end shows "-"
        }
        // With 10 enemies and ahead at 3, the first kill (k = 0) brings in enemy 3 and the seventh
        // (k = 6) enemy 9, the last one. The eighth and ninth only lower the count.
        if (rule.kind == WaveKill::BringIn && k < n - rule.ahead) {
            bringIn(std::size_t(k + rule.ahead));
        } else if (rule.kind == WaveKill::PermitFire) {
            // k is at most n - 2 here, so the index stays within the wave.
            permitFire(std::size_t(k + 1));
        }
        countKill(k + 1);
    });
}

void EnemyActive::activeEnemyhealthBar()
{
    tf::guarded([&] {
        for (const tf::Ref<tf::GameObject>& enemy : enemies) {
            enemy->getComponentInChildren<tf::FloatingLabel>(true)->setEnabled(true);
        }
    });
}

tf::Sequence EnemyActive::waveminAnalytics()
{
    return minutes(kMinute);
}

// Has no end of its own. A wave held back 20 s into a minute resumes with a first wait of 40 s,
// and full minutes follow.
tf::Sequence EnemyActive::minutes(double firstWait)
{
    double wait = firstWait;
    while (true) {
        minuteAt_ = tf::Time::timeAsDouble() + wait;
        co_await tf::seconds(wait);
        // The number goes up with each report, so the last one tells how long the wave lasted.
        tf::AnalyticsService::logEvent("ArcadeModeTime" + std::to_string(mint + 1));
        mint += 1;
        wait = kMinute;
    }
}

void EnemyActive::activateNextEnemyArcade()
{
    if (currentEnemy < int(enemies.size()) - 1) {
        startSequence(showNextEnemy());
    }
}

tf::Sequence EnemyActive::showNextEnemy()
{
    co_await tf::seconds(kNextPairDelay);
    tf::guarded([&] {
        currentEnemy += 1;
        // The first call raises currentEnemy from 0 to 1 and so shows enemies 2 and 3.
        showEnemy(std::size_t(currentEnemy + 1));
        showEnemy(std::size_t(currentEnemy + 2));
    });
}

} // namespace game
