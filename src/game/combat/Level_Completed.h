#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/StaticReset.h"

namespace tf {
class Animator;
} // namespace tf

namespace game {

class EnemyShooting;
class Level_Manger;

// Decides when the level is won and runs what follows: the completion sequence with its coin
// reward and unlocking store entry, or the next arcade wave. It also brings a tutorial level's
// enemies in one at a time with their fire held at the start, and holds the gate sequence.
// One component serves the level scene, so every arcade wave is judged by the row of the
// level number the scene was loaded with.
class Level_Completed : public tf::Component {
public:
    Level_Completed() = default;

    // The live completion component.
    inline static tf::Ref<Level_Completed> instance;
    // The gate has opened (second phase of a gate level).
    inline static bool GO = false;

    // Coins paid by the completion sequence.
    static constexpr int kReward = 500;

    tf::Ref<Level_Manger> Manager;
    int currentLevel = 0;
    // The sequenced enemy brought in last.
    int currentEnemy = 0;
    std::vector<tf::Ref<tf::GameObject>> enemies;

    // Scene references. The gate is the current level's gate, found at start when unset.
    tf::Ref<tf::Animator> gate;
    tf::Ref<tf::GameObject> victoryPanel;
    tf::Ref<tf::GameObject> nextEnemyMessage;
    tf::Ref<tf::GameObject> DestroyInformation;

    void awake() override;
    void start() override;

    // Applies the level's rule to the flags as they are now.
    virtual void checkComplete();
    // Starts the completion sequence.
    void complete();
    // The completion sequence: 4 s from the call to the level-complete panel.
    tf::Sequence comp();

    // Takes the director's enemies: only the first is left in; with isShooting their fire is
    // held from 0.3 s to 2 s after the call.
    void setEnemies(const std::vector<tf::Ref<tf::GameObject>>& list, bool isShooting);
    void disableShooting();
    void enableShooting();
    // The arcade wave step's fire hold: off after 0.1 s, on after 1 s.
    void checkEnemyShooting();
    // Brings in the next sequenced enemy, if one is left.
    virtual void activateNextEnemy();
    tf::Sequence showNextEnemy();

    // Opens the gate: 2 s, the gate animation with the player held still, 6.5 s, play on.
    void startGateOpen();
    tf::Sequence gateOpen();

    static void resetStatics()
    {
        instance = {};
        GO = false;
    }

private:
    inline static tf::StaticReset resetHook{&Level_Completed::resetStatics};

    // The fire component in enemy `index` or below it.
    EnemyShooting& fireOf(std::size_t index) const;
    void findGate();
    void setPlayerHeld(bool held) const;
    void payReward();
};

} // namespace game
