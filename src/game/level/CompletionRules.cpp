/*
 * Decides whether a level's goal is met and what follows from it. A table gives each level from 1
 * to 70 a rule, completionRule() looks it up, and completionOutcome() tests it against a set of
 * flags. currentCompletionFlags() gathers those flags from the enemy slots and the caller's two
 * values, so the decision itself reads no live game state.
 */
#include "game/level/CompletionRules.h"

#include <initializer_list>

#include "game/enemies/EnemySlotStatics.h"

namespace game {

namespace {

constexpr int kLastLevel = 70;

using Levels = std::initializer_list<int>;

// One rule and the levels that share it. Rows are applied in order, so a level listed twice would
// take the rule of the later row.
struct Row {
    CompletionRule rule;
    Levels levels;
};

CompletionRule slots(int count, CompletionOutcome then)
{
    return {CompletionGoal::SlotsDead, count, then};
}

// Written as level lists rather than ranges: the campaign rows follow the levels' content, not
// a pattern, and the arcade rows repeat every ten waves except for the last.
const std::array<CompletionRule, kLastLevel + 1>& ruleTable()
{
    // Built on the first call and kept. It is indexed by level number, hence the extra entry;
    // entry 0 is left at its default.
    static const std::array<CompletionRule, kLastLevel + 1> table = [] {
        const CompletionOutcome done = CompletionOutcome::Complete;
        const CompletionOutcome wave = CompletionOutcome::NextWave;
        const Row rows[] = {
            {slots(1, done), {1}},
            {slots(2, done), {2, 4, 9, 11, 13, 16, 17, 18, 19, 20, 22, 25, 29, 34, 43, 49}},
            {slots(3, done),
             {23, 27, 30, 31, 32, 33, 35, 36, 37, 38, 39, 40, 41, 42, 44, 45, 46, 47, 48, 50}},
            {{CompletionGoal::Airstrike, 0, done}, {3, 5, 15}},
            {{CompletionGoal::OilTank, 0, done}, {6, 7, 8, 10, 12, 14, 21, 24, 26, 28}},
            {slots(1, wave), {53, 63}},
            {slots(2, wave), {57, 67}},
            {slots(3, wave), {59, 69}},
            {slots(4, wave), {55, 65}},
            {slots(5, wave), {54, 58, 64, 68}},
            {slots(7, wave), {51, 52, 56, 61, 62, 66}},
            {slots(10, wave), {60}},
            {slots(10, done), {70}},
        };
        std::array<CompletionRule, kLastLevel + 1> out{};
        for (const Row& row : rows) {
            for (int level : row.levels) {
                out[static_cast<std::size_t>(level)] = row.rule;
            }
        }
        return out;
    }();
    return table;
}

bool met(const CompletionRule& rule, const CompletionFlags& flags)
{
    switch (rule.goal) {
    case CompletionGoal::None:
        return false;
    case CompletionGoal::Airstrike:
        return flags.airstrikeDone;
    case CompletionGoal::OilTank:
        return flags.oiltankDestroyed;
    case CompletionGoal::SlotsDead:
        // Just the first rule.slots entries count: with 3, dead[0] to dead[2] must all be set and
        // later slots are ignored. The count must stay within the size of flags.dead.
        for (int slot = 0; slot < rule.slots; ++slot) {
            if (!flags.dead[static_cast<std::size_t>(slot)]) {
                return false;
            }
        }
        return true;
    }
    return false;
}

} // namespace

CompletionRule completionRule(int level)
{
    // Levels such as 0 or 71 get a default rule instead of an index outside the table.
    if (level < 1 || level > kLastLevel) {
        return {};
    }
    return ruleTable()[static_cast<std::size_t>(level)];
}

CompletionOutcome completionOutcome(int level, const CompletionFlags& flags)
{
    const CompletionRule rule = completionRule(level);
    // Level 55 gives NextWave once the first four slots are dead; level 3 gives Complete once
    // airstrikeDone is set. Until then both give Nothing.
    return met(rule, flags) ? rule.then : CompletionOutcome::Nothing;
}

CompletionFlags currentCompletionFlags(bool airstrikeDone, bool oiltankDestroyed)
{
    CompletionFlags flags;
    for (int slot = 1; slot <= kEnemySlotCount; ++slot) {
        // Enemy slots are numbered from 1 and the flags from 0, so slot 1 fills dead[0].
        flags.dead[static_cast<std::size_t>(slot - 1)] = *enemySlotFields(slot).dead;
    }
    flags.airstrikeDone = airstrikeDone;
    flags.oiltankDestroyed = oiltankDestroyed;
    return flags;
}

} // namespace game
