/*
 * Checks an already parsed level for values that are well formed but make no sense in play.
 * checkLevelMeaning first matches the enemies against the completion rule of the level number,
 * then compares the heights of the start pose and the enemies with the environment's ground. The
 * first fault found is thrown as a DataError, so later ones show up after it is corrected.
 */
#include "game/data/LevelMeaning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/data/DataError.h"
#include "game/data/EnvironmentData.h"
#include "game/data/LevelData.h"
#include "game/level/CompletionRules.h"

namespace game {

namespace {

// Farther above or below the ground than this, a pose cannot be meant: a tank placed there
// falls for seconds or is buried.
constexpr float kMaxHeightOffGround = 50.0f;
// Levels above this number count as arcade waves in broughtIn, so 51 is the first one.
constexpr int kLastCampaignLevel = 50;

// Whether something in the level activates an enemy that starts inactive.
bool broughtIn(const LevelData& level, int slot)
{
    if (level.number > kLastCampaignLevel) {
        return true; // the wave brings its enemies in one after another
    }
    // Being listed is not enough: the tutorial must also have setEnemies on, or the slot counts as
    // never brought in.
    const auto& t = level.tutorial;
    return t && t->setEnemies &&
           std::find(t->enemies.begin(), t->enemies.end(), slot) != t->enemies.end();
}

std::string enemyPath(const LevelData& level, const EnemyData& e)
{
    const auto index = std::size_t(&e - level.enemies.data());
    return "/enemies/" + std::to_string(index);
}

void checkRuleSlots(const LevelData& level, const std::string& file)
{
    const CompletionRule rule = completionRule(level.number);
    if (rule.goal != CompletionGoal::SlotsDead) {
        return;
    }
    for (int slot = 1; slot <= rule.slots; ++slot) {
        // A missing enemy is reported on the whole list, an inactive one on its own "active"
        // field, which is where the file would be edited.
        const EnemyData* e = level.enemyInSlot(slot);
        const std::string needs = "level " + std::to_string(level.number) +
                                  " is won with slots 1 to " + std::to_string(rule.slots) +
                                  " destroyed";
        if (!e) {
            throw DataError(file, "/enemies",
                            needs + ", but it holds no enemy in slot " + std::to_string(slot));
        }
        if (!e->active && !broughtIn(level, slot)) {
            throw DataError(file, enemyPath(level, *e) + "/active",
                            needs + ", but slot " + std::to_string(slot) +
                                " starts inactive and nothing in the level brings it in");
        }
    }
}

// The limit applies both above and below the ground. With the ground at 10, heights from -40 to 60
// pass, ends included.
void checkHeight(float y, float ground, const std::string& file, const std::string& path,
                 const std::string& what)
{
    if (std::abs(y - ground) > kMaxHeightOffGround) {
        char text[160];
        // Only the numbers go through the fixed buffer; what is joined afterwards, so its length
        // cannot cut the message short.
        std::snprintf(text, sizeof text,
                      " stands at height %g, more than %g units from the ground at %g", double(y),
                      double(kMaxHeightOffGround), double(ground));
        throw DataError(file, path, what + text);
    }
}

} // namespace

void checkLevelMeaning(const LevelData& level, const EnvironmentData& env, const std::string& file)
{
    checkRuleSlots(level, file);
    // groundTop is converted by the environment's own transform before being compared with the
    // poses, and just the resulting height is kept.
    const float ground = env.toWorld(tf::Vec3(0, env.groundTop, 0)).y;
    checkHeight(level.tankPosition.position.y, ground, file, "/tankPosition/position",
                "the start pose");
    for (const EnemyData& e : level.enemies) {
        checkHeight(e.pose.position.y, ground, file, enemyPath(level, e) + "/pose/position",
                    "the enemy in slot " + std::to_string(e.slot));
    }
}

} // namespace game
