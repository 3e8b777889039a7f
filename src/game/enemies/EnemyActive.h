#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"

namespace game {

// The enemy list of an arcade wave, in the wave's order, on the wave's level object. The
// wave's opening and per-kill rules are not part of the game yet: the wave's enemies are as
// the level holds them, and a kill report changes nothing here.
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

    // Called by the slot of each destroyed enemy in an arcade wave.
    virtual void activeNextEnemyOnKill();

    static void resetStatics() { instance = {}; }

private:
    inline static tf::StaticReset resetHook{&EnemyActive::resetStatics};
};

} // namespace game
