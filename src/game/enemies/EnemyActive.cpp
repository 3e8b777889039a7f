#include "game/enemies/EnemyActive.h"

#include <string>

#include "game/enemies/ArcadeWaveRules.h"
#include "game/enemies/EnemyShooting.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/level/Level_Manger.h"
#include "game/state/GameState.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/kits/MapIcon.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr float kOpeningDelay = 1;
constexpr float kHealthBarDelay = 2;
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
    invoke(&EnemyActive::activeenemyinstart, kOpeningDelay);
    startSequence(waveminAnalytics());
    tf::guarded([&] { showEnemyCount(int(enemies.size())); });
    invoke(&EnemyActive::activeEnemyhealthBar, kHealthBarDelay);
}

EnemyShooting& EnemyActive::fireOf(std::size_t index) const
{
    return *enemies.at(index)->getComponentInChildren<EnemyShooting>(true);
}

void EnemyActive::showEnemy(std::size_t index) const
{
    tf::GameObject& enemy = *enemies.at(index);
    enemy.setActive(true);
    tf::MapIcon::findOn(enemy)->show();
}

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
            startSequence(bringInEvery(rule.count, rule.interval));
            break;
        case WaveOpening::None:
            break;
        }
    });
}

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

tf::Sequence EnemyActive::bringInEvery(int count, float interval)
{
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            co_await tf::seconds(interval);
        }
        if (!tf::guardedStep([&] { bringIn(std::size_t(i)); })) {
            co_return;
        }
    }
}

void EnemyActive::countKill(int killed)
{
    enemyKilled = killed;
    showEnemyCount(int(enemies.size()) - killed);
}

void EnemyActive::activeNextEnemyOnKill()
{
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
        if (rule.kind == WaveKill::BringIn && k < n - rule.ahead) {
            bringIn(std::size_t(k + rule.ahead));
        } else if (rule.kind == WaveKill::PermitFire) {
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
    while (true) {
        co_await tf::seconds(kMinute);
        // The number goes up with each report, so the last one tells how long the wave lasted.
        tf::AnalyticsService::logEvent("ArcadeModeTime" + std::to_string(mint + 1));
        mint += 1;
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
        showEnemy(std::size_t(currentEnemy + 1));
        showEnemy(std::size_t(currentEnemy + 2));
    });
}

} // namespace game
