#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"

namespace game {

// The level's completion component: the enemy slots report each kill here. Its rules (which
// kills win which level, the completion sequence, the enemy sequencing and the gate) are not
// part of the game yet, so a kill report changes nothing and the level goes on.
class Level_Completed : public tf::Component {
public:
    Level_Completed() = default;

    // The live completion component.
    inline static tf::Ref<Level_Completed> instance;
    // The gate has opened (second phase of a gate level).
    inline static bool GO = false;

    void awake() override;

    // Judges whether the level is won; called after every kill.
    virtual void checkComplete();
    // Brings in the next sequenced enemy; called after a kill where the director sequences.
    virtual void activateNextEnemy();

    static void resetStatics()
    {
        instance = {};
        GO = false;
    }

private:
    inline static tf::StaticReset resetHook{&Level_Completed::resetStatics};
};

} // namespace game
