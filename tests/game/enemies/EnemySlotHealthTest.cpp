#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/combat/TankProjectile.h"
#include "game/combat/bulletcameraeffect.h"
#include "game/enemies/BattleFixture.h"
#include "game/enemies/EnemyShooting.h"
#include "game/enemies/EnemySlotHealth.h"
#include "game/enemies/EnemySlotRules.h"
#include "game/enemies/navmeshagent.h"
#include "game/tutorial/Demo.h"
#include "platform/core/EngineLog.h"
#include "platform/nav/NavAgent.h"

namespace game::test {
namespace {

using Fixture = BattleFixture;

class SlotTest : public Fixture {
protected:
    void shoot(int slot)
    {
        TankProjectile::targeted(slot) = true;
        frames(1);
    }
    // Hits until the slot's dead flag rises; the count, or -1 after 20 hits.
    int hitsToDestroy(int slot)
    {
        const EnemySlotFields f = enemySlotFields(slot);
        for (int n = 1; n <= 20; ++n) {
            shoot(slot);
            if (*f.dead) {
                return n;
            }
        }
        return -1;
    }
};

struct ThresholdCase {
    int level;
    int slot;
    float damage;
    int hits;
};

// Damage per hit from the level table; k = ceil(health / damage) hits destroy.
const std::vector<ThresholdCase> kThresholds{
    {1, 2, 100, 1},  // up to level 10: one shot
    {11, 2, 50, 2},  // 50 per hit
    {54, 8, 35, 3},  // 100, 65, 30, destroyed
    {53, 2, 20, 5},  // small arcade shots
    {53, 4, 10, 10}, //
    {19, 1, 50, 1},  // slot 1 at 50/50 starts at 50
};

TEST_F(SlotTest, HitsToDestroyFollowTheDamageTable)
{
    for (const ThresholdCase& c : kThresholds) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " slot " + std::to_string(c.slot));
        tf::StaticReset::resetAll();
        setLevel(c.level);
        TestEnemy e = addEnemy(enemyData(c.slot), {10.0f * float(c.slot), 0, 0});
        frames(1);
        EXPECT_EQ(hitsToDestroy(c.slot), c.hits);
        EXPECT_FALSE(e.live->activeSelf());
        EXPECT_TRUE(e.wreck->activeSelf());
        tf::destroy(*e.root);
        frames(1);
    }
}

TEST_F(SlotTest, HealthAtOneShotSetsTheLowFlagFromTheNextFrame)
{
    setLevel(54); // slot 8: 35 per hit
    addEnemy(enemyData(8), {0, 0, 0});
    frames(1);
    shoot(8);
    EXPECT_FLOAT_EQ(E8health::e8health, 65);
    shoot(8);
    EXPECT_FLOAT_EQ(E8health::e8health, 30);
    EXPECT_FALSE(E8health::E8healthlow);
    frames(1);
    EXPECT_TRUE(E8health::E8healthlow);
    EXPECT_FALSE(E8health::e8d);
    shoot(8);
    EXPECT_TRUE(E8health::e8d);
    EXPECT_FLOAT_EQ(E8health::e8health, 30) << "the killing hit subtracts nothing";
}

TEST_F(SlotTest, SlotOneInLevelNineteenStartsAtFiftyAndFallsToOneHit)
{
    setLevel(19);
    TestEnemy e = addEnemy(enemyData(1), {0, 0, 0});
    frames(2);
    EXPECT_FLOAT_EQ(E1health::e1health, 50);
    EXPECT_FLOAT_EQ(e.root->getComponentInChildren<tf::FloatingLabel>(true)->value, 0.5f);
    shoot(1);
    EXPECT_TRUE(E1health::e1d);
}

TEST_F(SlotTest, TwoHitsBeforeTheSlotsFrameCountOnce)
{
    setLevel(11); // 50 per hit
    addEnemy(enemyData(2), {0, 0, 0});
    frames(1);
    TankProjectile::E2Targeted = true;
    TankProjectile::E2Targeted = true;
    frames(1);
    EXPECT_FLOAT_EQ(E2health::e2health, 50);
}

TEST_F(SlotTest, DestroyingOneSlotLeavesAnotherSlotsPendingHit)
{
    setLevel(11);
    addEnemy(enemyData(5), {0, 0, 0});
    addEnemy(enemyData(3), {20, 0, 0});
    frames(1);
    E5health::e5health = 50; // one shot left
    TankProjectile::E5Targeted = true;
    TankProjectile::E3Targeted = true;
    frames(1);
    EXPECT_TRUE(E5health::e5d);
    EXPECT_FLOAT_EQ(E3health::e3health, 50);
}

struct BurnCase {
    int level;
    int slot;
    float rate;
};

TEST_F(SlotTest, FlameBurnsFiftyPerSecondOnlyForSlotOneInLevelThree)
{
    const std::vector<BurnCase> cases{{3, 1, 50}, {3, 2, 15}, {4, 1, 15}, {3, 7, 15}};
    for (const BurnCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " slot " + std::to_string(c.slot));
        tf::StaticReset::resetAll();
        setLevel(c.level);
        TestEnemy e = addEnemy(enemyData(c.slot), {0, 0, 0});
        frames(1);
        const EnemySlotFields f = enemySlotFields(c.slot);
        *f.flame = true;
        frames(10, 0.02f);
        EXPECT_NEAR(*f.health, 100 - c.rate * 0.2f, 0.01f);
        tf::destroy(*e.root);
        frames(1);
    }
}

TEST_F(SlotTest, BurningToFiveDestroysInTheSameFrameWithoutAShell)
{
    setLevel(4);
    addEnemy(enemyData(2), {0, 0, 0});
    frames(1);
    E2health::e2health = 12;
    E2health::isE2Flame = true;
    while (E2health::e2health > 5) {
        ASSERT_FALSE(E2health::e2d);
        frames(1, 0.1f); // 1.5 health per frame
    }
    EXPECT_TRUE(E2health::e2d);
    EXPECT_GT(E2health::e2health, 3.5f) << "the self-hit subtracts no shell damage";
    EXPECT_FALSE(TankProjectile::E2Targeted);
}

// The flame flag outlives the kill (the hidden tank sends no more stays and a release keeps
// the flags), so the wreck must not keep burning and dying again.
TEST_F(SlotTest, FlameKillHandsOverOnceWhileTheFlagStaysRaised)
{
    for (int slot : {1, 3, 7}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        tf::StaticReset::resetAll();
        setLevel(51);
        calls.clear();
        tf::GameObject& completion = addCompletion().gameObject();
        tf::GameObject& wave = addWave().gameObject();
        TestEnemy e = addEnemy(enemyData(slot), {0, 0, 0});
        frames(1);
        const EnemySlotFields f = enemySlotFields(slot);
        *f.health = 6;
        *f.flame = true;
        frames(1, 0.1f);
        ASSERT_TRUE(*f.dead);
        const float left = *f.health;
        frames(20, 0.1f);
        EXPECT_EQ(calls.size(), 2u) << "one next-enemy step and one completion check";
        EXPECT_FLOAT_EQ(*f.health, left) << "the bar keeps the health the kill left";
        EXPECT_FALSE(TankProjectile::targeted(slot));
        for (tf::GameObject* o : {&completion, &wave, e.root}) {
            tf::destroy(*o);
        }
        frames(1);
    }
}

// Slots 2 to 5 check completion before the next-enemy step, the others after it.
TEST_F(SlotTest, CompletionCheckComesBeforeOrAfterTheNextEnemyBySlot)
{
    for (int slot = 1; slot <= 10; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        tf::StaticReset::resetAll();
        setLevel(51); // arcade: every slot one shot, the wave brings in the next enemy
        calls.clear();
        tf::GameObject& completion = addCompletion().gameObject();
        tf::GameObject& wave = addWave().gameObject();
        TestEnemy e = addEnemy(enemyData(slot), {0, 0, 0});
        frames(1);
        shoot(slot);
        const std::vector<std::string> checkFirst{"checkComplete", "activeNextEnemyOnKill"};
        const std::vector<std::string> nextFirst{"activeNextEnemyOnKill", "checkComplete"};
        EXPECT_EQ(calls, slot >= 2 && slot <= 5 ? checkFirst : nextFirst);
        for (tf::GameObject* o : {&completion, &wave, e.root}) {
            tf::destroy(*o);
        }
        frames(1);
    }
}

TEST_F(SlotTest, CampaignKillChecksCompletionWithoutSequencing)
{
    addCompletion();
    addEnemy(enemyData(1), {0, 0, 0});
    frames(1);
    shoot(1);
    EXPECT_EQ(calls, std::vector<std::string>{"checkComplete"});
}

TEST_F(SlotTest, DestructionStopsTheEnemyAndRevealsThePickupAfterThreeSeconds)
{
    for (int slot : {1, 2, 6}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        tf::StaticReset::resetAll();
        setLevel(1);
        TestEnemy e = addEnemy(enemyData(slot), {0, 0, 0});
        frames(1);
        shoot(slot);
        EXPECT_FALSE(e.root->getComponent<tf::NavAgent>()->enabled());
        EXPECT_FALSE(e.root->getComponent<navmeshagent>()->enabled());
        const bool firesOn = slot == 2;
        EXPECT_EQ(e.turret->getComponent<EnemyShooting>()->enabled(), firesOn);
        run(2.9f);
        EXPECT_TRUE(e.wreck->activeSelf());
        run(0.2f);
        EXPECT_FALSE(e.wreck->activeSelf());
        // Slot 1 reveals only a flamethrower pickup, and only in arcade waves.
        EXPECT_EQ(e.healthPickup->activeSelf(), slot != 1);
        tf::destroy(*e.root);
        frames(1);
    }
}

TEST_F(SlotTest, SlotWithoutAHealthPickupKeepsItsWreck)
{
    TestEnemy e = addEnemy(enemyData(3), {0, 0, 0}, false);
    frames(1);
    shoot(3);
    run(4);
    EXPECT_TRUE(E3health::e3d);
    EXPECT_TRUE(e.wreck->activeSelf());
}

TEST_F(SlotTest, KillRemovesItsMapIconAndKeepsTheListLength)
{
    setLevel(2); // the map collects E1 and E2
    addEnemy(enemyData(1), {0, 0, 0});
    addEnemy(enemyData(2), {20, 0, 0});
    bulletcameraeffect& map = tf::createObject("Map").addComponent<bulletcameraeffect>();
    frames(1);
    ASSERT_EQ(map.Eicon.size(), 2u);
    EXPECT_TRUE(map.Eicon[0]->shown());
    EXPECT_FALSE(map.Eicon[1]->shown());
    shoot(2);
    frames(1);
    EXPECT_EQ(map.Eicon.size(), 2u);
    EXPECT_FALSE(map.Eicon[1]);
    EXPECT_TRUE(map.Eicon[0]);
}

struct UnlistedKillCase {
    int level;
    int listed; // icons the level's mission map collects: E1 to E<listed>
    int slot;   // a slot beyond them
    bool byFlame;
};

class UnlistedKill : public SlotTest, public ::testing::WithParamInterface<UnlistedKillCase> {};

// Most levels list fewer map icons than they have enemies. Such an enemy is destroyed once all
// the same: its own dot leaves the map, it stops, the kill is handed over once, and its wreck
// makes way for the pickup on time, even with the flame still held on it (the destruction once
// failed at the missing entry and was tried again on every frame for good).
TEST_P(UnlistedKill, IsDestroyedOnceWithItsOwnIcon)
{
    const UnlistedKillCase c = GetParam();
    setLevel(c.level);
    addCompletion();
    for (int listed = 1; listed <= c.listed; ++listed) {
        addEnemy(enemyData(listed), {30.0f * float(listed), 0, 0});
    }
    TestEnemy e = addEnemy(enemyData(c.slot), {0, 0, 0});
    bulletcameraeffect& map = tf::createObject("Map").addComponent<bulletcameraeffect>();
    frames(1);
    ASSERT_EQ(map.Eicon.size(), std::size_t(c.listed));
    const EnemySlotFields f = enemySlotFields(c.slot);
    if (c.byFlame) {
        *f.health = 6;
        *f.flame = true;
        frames(1, 0.1f);
    } else {
        ASSERT_GT(hitsToDestroy(c.slot), 0);
    }
    ASSERT_TRUE(*f.dead);
    frames(20, 0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{"checkComplete"});
    EXPECT_FALSE(TankProjectile::targeted(c.slot));
    EXPECT_FALSE(tf::MapIcon::findOn(*e.root)) << "the destroyed enemy's dot is gone";
    for (const tf::Ref<tf::MapIcon>& listed : map.Eicon) {
        EXPECT_TRUE(listed) << "the listed enemies keep theirs";
    }
    EXPECT_FALSE(e.root->getComponent<tf::NavAgent>()->enabled());
    frames(15, 0.1f);
    EXPECT_FALSE(e.wreck->activeSelf()) << "the wreck is gone 3 s after the kill";
    EXPECT_TRUE(e.healthPickup->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, UnlistedKill,
                         ::testing::Values(UnlistedKillCase{1, 1, 2, false},
                                           UnlistedKillCase{30, 3, 4, true},
                                           UnlistedKillCase{30, 3, 5, false}));

TEST_F(SlotTest, SlotWithoutItsBarNeverTakesDamage)
{
    addEnemy(enemyData(4), {0, 0, 0}, true, false);
    frames(1);
    shoot(4);
    frames(3);
    EXPECT_FALSE(E4health::e4d);
    EXPECT_FLOAT_EQ(E4health::e4health, 100);
    EXPECT_FALSE(tf::EngineLog::lines().empty());
}

struct HookCase {
    int slot;
    int level;
    DemoHook hook;
};

// Set A for slots 1 and 6 to 10 (level 3 differs between them), slot 2's own two, none for 3
// to 5 and none in other levels.
const std::vector<HookCase> kHooks{
    {1, 2, &Demo::firstEnemyKilled},
    {8, 2, &Demo::firstEnemyKilled},
    {1, 3, &Demo::resetturrentDemo},
    {6, 3, &Demo::firstEnemyKilled1},
    {10, 3, &Demo::firstEnemyKilled1},
    {1, 5, &Demo::activeAirstrikePickup},
    {7, 5, &Demo::activeAirstrikePickup},
    {1, 12, &Demo::enableBarrelAnim},
    {9, 12, &Demo::enableBarrelAnim},
    {1, 21, &Demo::showTentCam},
    {6, 24, &Demo::showTentCam},
    {1, 26, &Demo::showTentCam},
    {10, 28, &Demo::showTentCam},
    {2, 7, &Demo::enableOilTanker},
    {2, 15, &Demo::activeAirstrikePickup},
    {2, 2, nullptr},
    {2, 3, nullptr},
    {1, 7, nullptr},
    {6, 15, nullptr},
    {3, 2, nullptr},
    {4, 5, nullptr},
    {5, 12, nullptr},
    {1, 22, nullptr},
    {7, 1, nullptr},
};

TEST(EnemyKillHook, FollowsTheSlotAndLevel)
{
    for (const HookCase& c : kHooks) {
        EXPECT_TRUE(enemyKillHook(c.slot, c.level) == c.hook)
            << "slot " << c.slot << " level " << c.level;
    }
}

} // namespace
} // namespace game::test
