#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/StaticReset.h"

namespace game {

class EnemyShooting;

// An arcade wave's controller, on the wave's level object, with the wave's enemies in the
// wave's order. When the wave starts it opens by the wave's pattern (some enemies at once,
// all of them, or on a clock), after each kill it brings in the next enemy by the wave's rule,
// keeps the HUD's enemies-left count, switches the enemies' health bars on at 2 s and reports
// every minute the wave lasts ("ArcadeModeTime1", "ArcadeModeTime2", ...). While its level
// object is held back (a refill panel, the respawn offer) the wave's clock stands: the clocked
// arrivals and the minute report go on from where they were when it comes back.
class EnemyActive : public tf::Component {
public:
    EnemyActive() = default;

    // The wave created last.
    inline static tf::Ref<EnemyActive> instance;

    std::vector<tf::Ref<tf::GameObject>> enemies;
    int openedLevel = 0;
    int enemyKilled = 0;
    int currentEnemy = 0;
    int mint = 0;

    void awake() override;
    // The wave start.
    void start() override;
    void onEnable() override;
    void onDisable() override;

    // The wave's opening, 1 s after the start.
    void activeenemyinstart();
    // Called by the slot of each destroyed enemy in an arcade wave.
    virtual void activeNextEnemyOnKill();
    // Every enemy in, icon shown; their fire is permitted 2 s later (activeshooting).
    void ActiveAllEnemy();
    void activeshooting();
    // Every enemy's floating health bar on, also those not brought in yet.
    void activeEnemyhealthBar();
    // Brings in the two enemies after the next one, 1.5 s from now, without fire (kept for the
    // wave's own wiring; nothing in the battle calls it).
    void activateNextEnemyArcade();

    tf::Sequence waveminAnalytics();
    tf::Sequence showNextEnemy();

    static void resetStatics() { instance = {}; }

private:
    inline static tf::StaticReset resetHook{&EnemyActive::resetStatics};

    // Found in the enemy's object or below it, active or not.
    EnemyShooting& fireOf(std::size_t index) const;
    // Activated with its map icon shown.
    void showEnemy(std::size_t index) const;
    void permitFire(std::size_t index) const;
    // Shown and firing.
    void bringIn(std::size_t index) const;
    void openWithGroup(int count) const;
    void countKill(int killed);
    // The clocked openings: enemies nextArrival_ to arrivals_ - 1, the first after firstWait,
    // then one every arrivalInterval_ seconds.
    tf::Sequence bringInEvery(double firstWait);
    tf::Sequence minutes(double firstWait);
    void resumeClocks();

    int arrivals_ = 0;
    int nextArrival_ = 0;
    float arrivalInterval_ = 0;
    // Game time of the next arrival and the next minute report; while held back, what was
    // left of each wait.
    double arrivalAt_ = 0;
    double minuteAt_ = 0;
    double arrivalLeft_ = 0;
    double minuteLeft_ = 0;
    bool held_ = false;
};

} // namespace game
