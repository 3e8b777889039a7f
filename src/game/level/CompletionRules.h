#pragma once

#include <array>

namespace game {

// What a level's completion rule waits for.
enum class CompletionGoal {
    None,      // the level number has no rule: nothing completes it
    SlotsDead, // enemy slots 1 to `slots` are all destroyed
    Airstrike, // the airstrike has done what the level asks
    OilTank,   // the tutorial's oil tank is destroyed
};

// What a met rule leads to.
enum class CompletionOutcome {
    Nothing,  // the rule is not met (or there is none)
    Complete, // the completion sequence and its reward
    NextWave, // the controller's next arcade wave
};

// The completion rule of one level number.
struct CompletionRule {
    CompletionGoal goal = CompletionGoal::None;
    // For SlotsDead: how many slots, counted from slot 1, must be dead.
    int slots = 0;
    // What a met rule leads to: Complete, or NextWave for arcade waves before the last.
    CompletionOutcome then = CompletionOutcome::Nothing;

    friend bool operator==(const CompletionRule&, const CompletionRule&) = default;
};

// The flags a completion check reads at one moment.
struct CompletionFlags {
    // dead[n - 1]: slot n's enemy is destroyed.
    std::array<bool, 10> dead{};
    bool airstrikeDone = false;
    bool oiltankDestroyed = false;
};

// The rule of a level number; numbers outside the game's levels have none.
CompletionRule completionRule(int level);

// What the rule of `level` leads to with these flags.
CompletionOutcome completionOutcome(int level, const CompletionFlags& flags);

// The enemy slots' dead flags as they stand now, with the two director and controller flags.
CompletionFlags currentCompletionFlags(bool airstrikeDone, bool oiltankDestroyed);

} // namespace game
