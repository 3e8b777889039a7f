/*
 * Pins tableDamage, which maps a level and a slot to a starting health and a damage per hit, or to
 * an empty optional when those values are authored with the enemy. Sampled rows fix exact results,
 * and a full sweep of levels 51 to 70 checks that nothing there is left to authoring.
 */
#include <optional>

#include <gtest/gtest.h>

#include "game/data/DamageTable.h"

namespace game {
namespace {

struct Case {
    int level;
    int slot;
    // Negative: authored with the enemy.
    float health;
    float damage;
};

// Fills both columns of an authored entry, such as level 11 slot 4; the loop below recognises it
// by the negative damage.
constexpr float A = -1;

// Rows of the per-level table, at their edges and in every column group.
const Case kCases[] = {
    {1, 1, 100, 100},   {10, 1, 100, 100}, {10, 7, 100, 100}, {10, 10, 100, 100}, {11, 1, 50, 50},
    {16, 2, 100, 50},   {16, 3, 100, 50},  {11, 4, A, A},     {16, 5, A, A},      {13, 10, A, A},
    {17, 1, 100, 100},  {17, 3, 100, 100}, {17, 6, A, A},     {18, 2, 100, 100},  {18, 3, 100, 50},
    {18, 8, A, A},      {19, 1, 50, 50},   {32, 3, 100, 50},  {33, 1, 50, 50},    {33, 2, 100, 100},
    {33, 3, 100, 100},  {34, 2, 100, 50},  {38, 3, 100, 50},  {39, 2, 100, 100},  {40, 2, 100, 50},
    {41, 3, 100, 100},  {42, 2, 100, 50},  {43, 1, 100, 100}, {43, 2, 100, 100},  {44, 1, 50, 50},
    {48, 3, 100, 50},   {49, 1, 100, 100}, {50, 3, 100, 100}, {50, 4, A, A},      {51, 1, 100, 100},
    {51, 10, 100, 100}, {52, 7, 100, 100}, {52, 8, 100, 50},  {53, 1, 100, 20},   {53, 3, 100, 20},
    {53, 4, 100, 10},   {53, 5, 100, 10},  {69, 9, 100, 10},  {54, 2, 100, 50},   {54, 3, 100, 100},
    {55, 5, 100, 50},   {56, 8, 100, 35},  {58, 6, 100, 100}, {64, 10, 100, 35},  {68, 2, 100, 50},
    {60, 10, 100, 50},  {62, 9, 100, 50},  {61, 8, 100, 100}, {70, 8, 100, 50},   {70, 1, 100, 100},
    {71, 1, 50, 50},    {71, 2, 100, 50},  {90, 4, A, A},
};

TEST(DamageTable, MatchesTheLevelTable)
{
    for (const Case& c : kCases) {
        const auto got = tableDamage(c.level, c.slot);
        if (c.damage < 0) {
            EXPECT_FALSE(got.has_value()) << "level " << c.level << " slot " << c.slot;
            continue;
        }
        // Fatal because the lines below read through the optional, which is undefined when it is
        // empty.
        ASSERT_TRUE(got.has_value()) << "level " << c.level << " slot " << c.slot;
        EXPECT_EQ(got->startHealth, c.health) << "level " << c.level << " slot " << c.slot;
        EXPECT_EQ(got->damagePerHit, c.damage) << "level " << c.level << " slot " << c.slot;
    }
}

TEST(DamageTable, ArcadeWavesAuthorNothing)
{
    // 20 levels by 10 slots makes 200 pairs, of which kCases gives values for some.
    for (int level = 51; level <= 70; ++level) {
        for (int slot = 1; slot <= 10; ++slot) {
            EXPECT_TRUE(tableDamage(level, slot).has_value()) << level << "/" << slot;
        }
    }
}

} // namespace
} // namespace game
