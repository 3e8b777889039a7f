/*
 * Checks the completion rules of the levels against a second table written out by hand, then
 * checks the outcomes those rules give. designedRule answers for a level from its own rows, and
 * completionRule must agree with it from -2 to 80, so numbers outside the 70 game levels are
 * compared too. The later tests build CompletionFlags by hand and pass them to completionOutcome.
 * The last test goes through currentCompletionFlags instead, which reads the enemies' static
 * fields, so it resets the statics before and after.
 */
#include <gtest/gtest.h>

#include "game/enemies/EnemySlotStatics.h"
#include "game/level/CompletionRules.h"
#include "platform/core/StaticReset.h"

namespace game::test {
namespace {

using Goal = CompletionGoal;
using Then = CompletionOutcome;

// The rule table as the level design writes it, row by row, ranges included.
CompletionRule designedRule(int level)
{
    const auto in = [level](std::initializer_list<int> levels) {
        for (int l : levels) {
            if (l == level) {
                return true;
            }
        }
        return false;
    };
    const auto between = [level](int first, int last) { return level >= first && level <= last; };
    if (in({1})) {
        return {Goal::SlotsDead, 1, Then::Complete};
    }
    if (in({2, 4, 9, 11, 13, 16, 17, 18, 19, 20, 22, 25, 29, 34, 43, 49})) {
        return {Goal::SlotsDead, 2, Then::Complete};
    }
    // The gaps in the ranges matter: 34 and 43 are in the two-slot row above, so the ranges here
    // stop on either side of them.
    if (in({23, 27, 30, 31, 32, 33, 50}) || between(35, 42) || between(44, 48)) {
        return {Goal::SlotsDead, 3, Then::Complete};
    }
    if (in({3, 5, 15})) {
        return {Goal::Airstrike, 0, Then::Complete};
    }
    if (in({6, 7, 8, 10, 12, 14, 21, 24, 26, 28})) {
        return {Goal::OilTank, 0, Then::Complete};
    }
    // From 51 on, a level and the one ten higher share a row, as 53 and 63 do here. The exception
    // is 60 and 70, which need the same ten slots but end differently.
    if (in({53, 63})) {
        return {Goal::SlotsDead, 1, Then::NextWave};
    }
    if (in({57, 67})) {
        return {Goal::SlotsDead, 2, Then::NextWave};
    }
    if (in({59, 69})) {
        return {Goal::SlotsDead, 3, Then::NextWave};
    }
    if (in({55, 65})) {
        return {Goal::SlotsDead, 4, Then::NextWave};
    }
    if (in({54, 58, 64, 68})) {
        return {Goal::SlotsDead, 5, Then::NextWave};
    }
    if (in({51, 52, 56, 61, 62, 66})) {
        return {Goal::SlotsDead, 7, Then::NextWave};
    }
    if (in({60})) {
        return {Goal::SlotsDead, 10, Then::NextWave};
    }
    if (in({70})) {
        return {Goal::SlotsDead, 10, Then::Complete};
    }
    // Only numbers that no row lists get here, such as 0 or 71; 1 to 70 are each in exactly one
    // row.
    return {};
}

TEST(CompletionRulesTest, EveryLevelNumberHasItsDesignedRule)
{
    for (int level = -2; level <= 80; ++level) {
        EXPECT_EQ(completionRule(level), designedRule(level)) << "level " << level;
    }
}

TEST(CompletionRulesTest, EveryGameLevelHasARule)
{
    // The comparison above would pass if both tables left out the same level, so the goal is
    // checked on its own here.
    for (int level = 1; level <= 70; ++level) {
        EXPECT_NE(completionRule(level).goal, Goal::None) << "level " << level;
    }
}

// Slots are numbered from 1 but stored from index 0, so firstDead(2) marks dead[0] and dead[1],
// which are slots 1 and 2. The count must not exceed the size of the array; 10 is the most used
// here.
CompletionFlags firstDead(int count)
{
    CompletionFlags flags;
    for (int slot = 0; slot < count; ++slot) {
        flags.dead[std::size_t(slot)] = true;
    }
    return flags;
}

TEST(CompletionRulesTest, OutcomeAtTheRowBoundaries)
{
    struct Case {
        int level;
        int deadSlots; // slots 1 to deadSlots destroyed
        Then expected;
    };
    const Case cases[] = {
        // 43 sits between two three-slot levels.
        {43, 2, Then::Complete},
        {42, 2, Then::Nothing},
        {42, 3, Then::Complete},
        {44, 2, Then::Nothing},
        {44, 3, Then::Complete},
        // Wave 10 needs every slot; wave 9 only three.
        {60, 9, Then::Nothing},
        {60, 10, Then::NextWave},
        {59, 2, Then::Nothing},
        {59, 3, Then::NextWave},
        // The last wave ends the run with a completion rather than another wave.
        {70, 9, Then::Nothing},
        {70, 10, Then::Complete},
        {51, 6, Then::Nothing},
        {51, 7, Then::NextWave},
        {1, 1, Then::Complete},
        {1, 0, Then::Nothing},
        // Levels won by other goals never complete on kills.
        {3, 10, Then::Nothing},
        {6, 10, Then::Nothing},
        {0, 10, Then::Nothing},
        {71, 10, Then::Nothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(completionOutcome(c.level, firstDead(c.deadSlots)), c.expected)
            << "level " << c.level << " with " << c.deadSlots << " slots dead";
    }
}

TEST(CompletionRulesTest, SlotsMustBeDeadFromSlotOneWithoutGaps)
{
    CompletionFlags flags = firstDead(10);
    // Level 2 needs slots 1 and 2. With slot 1 alive, the nine other dead slots do not make up for
    // it, so a plain count of kills would give the wrong answer.
    flags.dead[0] = false;
    EXPECT_EQ(completionOutcome(2, flags), Then::Nothing);
    flags = firstDead(10);
    // One gap separates two rules: level 51 needs slots 1 to 7 and is stopped by it, while level
    // 54 needs only slots 1 to 5 and still passes.
    flags.dead[6] = false; // slot 7 alive
    EXPECT_EQ(completionOutcome(51, flags), Then::Nothing);
    EXPECT_EQ(completionOutcome(54, flags), Then::NextWave);
}

TEST(CompletionRulesTest, DirectorGoalsCompleteTheirLevelsOnly)
{
    CompletionFlags airstrike;
    airstrike.airstrikeDone = true;
    CompletionFlags oil;
    oil.oiltankDestroyed = true;
    struct Case {
        int level;
        Then withAirstrike;
        Then withOilTank;
    };
    // Level 1 is won by kills, so neither director flag may complete it.
    const Case cases[] = {
        {3, Then::Complete, Then::Nothing},  {5, Then::Complete, Then::Nothing},
        {15, Then::Complete, Then::Nothing}, {6, Then::Nothing, Then::Complete},
        {28, Then::Nothing, Then::Complete}, {1, Then::Nothing, Then::Nothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(completionOutcome(c.level, airstrike), c.withAirstrike) << "level " << c.level;
        EXPECT_EQ(completionOutcome(c.level, oil), c.withOilTank) << "level " << c.level;
    }
}

TEST(CompletionRulesTest, CurrentFlagsReadTheSlotsDeadFlags)
{
    tf::StaticReset::resetAll();
    *enemySlotFields(2).dead = true;
    *enemySlotFields(10).dead = true;
    // Slots 2 and 10 must arrive at indexes 1 and 9. The two arguments differ so that swapping
    // airstrike and oil tank would show.
    const CompletionFlags flags = currentCompletionFlags(true, false);
    EXPECT_FALSE(flags.dead[0]);
    EXPECT_TRUE(flags.dead[1]);
    EXPECT_TRUE(flags.dead[9]);
    EXPECT_TRUE(flags.airstrikeDone);
    EXPECT_FALSE(flags.oiltankDestroyed);
    // The dead flags are static and would otherwise carry over into the next test.
    tf::StaticReset::resetAll();
}

} // namespace
} // namespace game::test
