#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/combat/PlayerShell.h"
#include "game/combat/bulletcameraeffect.h"
#include "game/detection/DetectionSetup.h"
#include "game/detection/EnemyTargetMaterial.h"
#include "game/detection/detectEnemy.h"
#include "game/enemies/BattleFixture.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/level/Level_Manger.h"
#include "platform/anim/Animator.h"
#include "platform/kits/KitPrefabs.h"
#include "platform/kits/TankBuilder.h"
#include "platform/kits/TankGun.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace game::test {
namespace {

// Real physics: a player tank at the origin facing +Z with its detection volume, enemies with
// their slot components (level 4: burn rate 15 per second everywhere).
class VolumeTest : public BattleFixture {
protected:
    VolumeTest() : BattleFixture(4)
    {
        tf::Engine::BuildScope build;
        tf::GameObject& root = tf::createObject("PlayerTank");
        root.setTag("Ptank");
        parts = tf::buildTank(root, {}, {}, 12000, tf::KitPrefabs::standardCatalogue());
        parts.body->setKinematic(true);
        detect = &addDetectionVolume(root, *parts.turret);
        // Found by its name, as in the battle scene.
        fireButton = &tf::createObject("Firebtn");
        tf::GameObject& lm = tf::createObject("Level_Manger");
        lm.setActive(false);
        controller = &lm.addComponent<Level_Manger>();
        Level_Manger::instance = *controller;
    }

    TestEnemy placeEnemy(int slot, const tf::Vec3& at)
    {
        TestEnemy e = addEnemy(enemyData(slot), at);
        tf::Engine::BuildScope build;
        tf::Material paint;
        paint.color = tf::Color::fromHex(0x9c3b26);
        e.live->addChild("Hull").addComponent<tf::MeshRenderer>(tf::PrimitiveType::BevelBox, paint);
        addEnemyTargetMaterial(*e.live);
        return e;
    }

    static float health(int slot) { return *enemySlotFields(slot).health; }

    tf::TankParts parts;
    detectEnemy* detect = nullptr;
    tf::GameObject* fireButton = nullptr;
    Level_Manger* controller = nullptr;
};

TEST_F(VolumeTest, SeesWhatTheGunFaces)
{
    TestEnemy ahead = placeEnemy(1, {0, 0, 60});
    TestEnemy behind = placeEnemy(2, {0, 0, -60});
    tf::GameObject& truck = tf::createObject("Truck");
    truck.setTag("Truck");
    truck.transform().setPosition({0, 0, 120});
    truck.addComponent<tf::BoxCollider>(tf::Vec3(2.6f, 2.8f, 6.5f));
    frames(2);

    const EnemyTargetMaterial& seen = *ahead.live->getComponent<EnemyTargetMaterial>();
    const EnemyTargetMaterial& unseen = *behind.live->getComponent<EnemyTargetMaterial>();
    EXPECT_TRUE(seen.marker->activeSelf());
    EXPECT_FALSE(unseen.marker->activeSelf());
    EXPECT_TRUE(bulletcameraeffect::isEnemyFocused);
    EXPECT_TRUE(bulletcameraeffect::isTruckFocused);
    EXPECT_TRUE(fireButton->getComponent<tf::Animator>()->isInState(detectEnemy::kFireCue));

    // Turned aside, the gun sees nothing; turned round, it sees the other enemy.
    parts.gun->aim(90, 0);
    frames(2);
    EXPECT_FALSE(seen.marker->activeSelf());
    EXPECT_FALSE(unseen.marker->activeSelf());
    EXPECT_FALSE(bulletcameraeffect::isEnemyFocused);
    EXPECT_FALSE(bulletcameraeffect::isTruckFocused);
    EXPECT_TRUE(fireButton->getComponent<tf::Animator>()->isInState("Idle"));
    parts.gun->aim(90, 0);
    frames(2);
    EXPECT_TRUE(unseen.marker->activeSelf());
    EXPECT_TRUE(bulletcameraeffect::isEnemyFocused);
}

// Coming into view and leaving in one physics step: the exit is handled after the entry, so the
// single focus flag ends up clear although an enemy is in view.
TEST_F(VolumeTest, SwingFromOneEnemyToAnotherClearsTheFocus)
{
    placeEnemy(1, {0, 0, 60});
    placeEnemy(2, {0, 0, -60});
    frames(2);
    ASSERT_TRUE(bulletcameraeffect::isEnemyFocused);
    parts.gun->aim(180, 0);
    frames(1);
    EXPECT_FALSE(bulletcameraeffect::isEnemyFocused);
}

// The player's shells explode inside the volume nearly every time; the blast reaches the tank
// through the volume it carries, but must not push it from afar.
TEST_F(VolumeTest, BlastInViewLeavesTheTankAlone)
{
    parts.body->setKinematic(false);
    parts.body->setUseGravity(false);
    tf::GameObject& block = tf::createObject("Block");
    block.setTag("OB");
    block.transform().setPosition({0, 2, 30});
    block.addComponent<tf::BoxCollider>(tf::Vec3(2));
    tf::GameObject& shell = tf::instantiate(*playerShell("ShellStandard"), tf::Vec3(0, 2, 8));
    shell.getComponent<tf::Rigidbody>()->setUseGravity(false);
    shell.getComponent<tf::Rigidbody>()->setVelocity({0, 0, 80});
    const tf::Ref<tf::GameObject> alive(shell);
    run(1);
    ASSERT_FALSE(alive);
    EXPECT_LT(glm::length(parts.body->velocity()), 1e-3f);

    TestEnemy aside = placeEnemy(4, {60, 0, 0});
    parts.gun->aim(90, 0);
    frames(2);
    EXPECT_TRUE(aside.live->getComponent<EnemyTargetMaterial>()->marker->activeSelf());
}

// Per frame, which of the slots lost health.
std::vector<int> burnt(const std::vector<int>& slots, const std::vector<float>& before)
{
    std::vector<int> out;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (*enemySlotFields(slots[i]).health < before[i]) {
            out.push_back(slots[i]);
        }
    }
    return out;
}

TEST_F(VolumeTest, SlotsOneAndTwoBurnInTurn)
{
    const std::vector<int> slots{1, 2};
    placeEnemy(1, {0, 0, 30});
    placeEnemy(2, {0, 0, 50});
    frames(1);
    EnemySlotStatics<1>::e1health = 20;
    EnemySlotStatics<2>::e2health = 20;
    controller->stopFire = true;

    // Only one burns in any frame; once it is destroyed, the other takes the flame.
    std::vector<int> order;
    for (int frame = 0; frame < 100 && order.size() < 2; ++frame) {
        const std::vector<float> before{health(1), health(2)};
        frames(1);
        const std::vector<int> now = burnt(slots, before);
        ASSERT_LE(now.size(), 1u) << "frame " << frame;
        if (!now.empty() && (order.empty() || order.back() != now[0])) {
            order.push_back(now[0]);
        }
    }
    ASSERT_EQ(order.size(), 2u);
    EXPECT_NE(order[0], order[1]);
    EXPECT_TRUE(*enemySlotFields(order[0]).dead);
    EXPECT_LT(health(order[1]), 20);
}

TEST_F(VolumeTest, SlotsThreeToTenBurnTogether)
{
    placeEnemy(3, {0, 0, 30});
    placeEnemy(8, {0, 0, 50});
    frames(1);
    controller->stopFire = true;
    frames(5);
    EXPECT_LT(health(3), 100);
    EXPECT_FLOAT_EQ(health(3), health(8));

    // Released, the next stay puts both out.
    controller->stopFire = false;
    frames(1);
    const float held = health(3);
    frames(3);
    EXPECT_FLOAT_EQ(health(3), held);
    EXPECT_FALSE(EnemySlotStatics<8>::isE8Flame);
}

} // namespace
} // namespace game::test
