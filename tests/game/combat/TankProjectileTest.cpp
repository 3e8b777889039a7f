/*
 * Fires shells made from the game's own template at tagged blocks, a thin wall, an enemy and loose
 * crates, then checks what each strike leaves behind: hit flags, the HUD, focus flags, physics
 * bodies and the clock. ShellTest launches shells directly by setting their velocity, while
 * FireTest adds a tank, a chase camera and a fire button to cover the path from press to shell.
 * Much of the checked state is static, such as the hit flags, `Fir` and `loadingTime`, so it
 * outlives the objects that set it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/combat/PlayerShell.h"
#include "game/combat/TankGunFire.h"
#include "game/combat/TankProjectile.h"
#include "game/combat/bulletcameraeffect.h"
#include "game/enemies/BattleFixture.h"
#include "game/enemies/EnemySlotHealth.h"
#include "game/level/Level_Manger.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/kits/CameraShake.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/DashboardButton.h"
#include "platform/kits/KitPrefabs.h"
#include "platform/kits/TankBuilder.h"
#include "platform/kits/TankGun.h"
#include "platform/physics/Rigidbody.h"

namespace game::test {
namespace {

class ShellTest : public BattleFixture {
protected:
    // A bare level controller whose HUD panel starts hidden.
    tf::GameObject& addLevelWithHiddenHud()
    {
        tf::Engine::BuildScope build;
        Level_Manger& level = tf::createObject("Level_Manger").addComponent<Level_Manger>();
        tf::GameObject& hud = tf::createObject("HUD");
        // Hidden from the start, so a HUD found active later was brought back by the strike.
        hud.setActive(false);
        level.AllPanels.emplace_back(hud);
        return hud;
    }

    static tf::GameObject& addBlock(const std::string& tag, const tf::Vec3& at)
    {
        tf::GameObject& block = tf::createObject("Block");
        block.setTag(tag);
        block.transform().setPosition(at);
        block.addComponent<tf::BoxCollider>(tf::Vec3(2));
        return block;
    }

    // A shell of the game's standard template fired along +Z from `at`.
    static tf::GameObject& fireShell(const tf::Vec3& at, float speed = 60)
    {
        // Without gravity the shell flies level along Z, so its path and arrival time follow from
        // `at` and `speed` alone.
        tf::GameObject& shell = tf::instantiate(*playerShell("ShellStandard"), at);
        shell.getComponent<tf::Rigidbody>()->setUseGravity(false);
        shell.getComponent<tf::Rigidbody>()->setVelocity({0, 0, speed});
        return shell;
    }

    // Returns the slot whose hit flag is up, 0 when none is and -1 when several are. With 3 and 7
    // raised the value goes 0, 3, -1, and it stays -1 whatever follows, so a strike that marks too
    // many slots can't pass for a valid one.
    static int raisedFlag()
    {
        int raised = 0;
        for (int slot = 1; slot <= 10; ++slot) {
            if (TankProjectile::targeted(slot)) {
                raised = raised == 0 ? slot : -1;
            }
        }
        return raised;
    }
};

struct TagCase {
    std::string tag;
    int flag;      // the one hit flag raised, 0 for none
    bool showsHud; // the HUD comes back after the strike
};

// E0 and E11 sit just outside the slot range of 1 to 10: they raise no flag and, unlike "ED" or
// "OB", leave the HUD hidden.
const std::vector<TagCase> kTags{
    {"E7", 7, true},       {"E1", 1, true},       {"E10", 10, true},     {"ED", 0, true},
    {"OB", 0, true},       {"Gate", 0, true},     {"Untagged", 0, true}, {"Truck", 0, false},
    {"oiltank", 0, false}, {"Mission", 0, false}, {"E11", 0, false},     {"E0", 0, false},
};

TEST_F(ShellTest, FirstContactActsByTheStruckTag)
{
    for (const TagCase& c : kTags) {
        SCOPED_TRACE(c.tag);
        // Hit flags are static and would carry over between rows: with E7's flag still up, the E1
        // row would read -1.
        tf::StaticReset::resetAll();
        tf::GameObject& hud = addLevelWithHiddenHud();
        tf::GameObject& block = addBlock(c.tag, {0, 0, 0});
        // Both focus flags start raised, so each row also shows that a strike lowers only the one
        // matching its tag.
        bulletcameraeffect::isTruckFocused = true;
        bulletcameraeffect::isOiltankFocuesd = true;
        tf::TankGun::Fir = true;
        // The Ref turns false once the shell is destroyed, where a plain reference would dangle.
        // At 60 units/s the 6 units to the block's centre take 0.1 s, well inside the half second
        // run.
        tf::Ref<tf::GameObject> shell(fireShell({0, 0, -6}));
        run(0.5f);
        EXPECT_FALSE(shell) << "the shell ends at its first contact";
        EXPECT_EQ(raisedFlag(), c.flag);
        EXPECT_EQ(hud.activeSelf(), c.showsHud);
        EXPECT_FALSE(tf::TankGun::Fir);
        EXPECT_EQ(bulletcameraeffect::isTruckFocused, c.tag != "Truck");
        EXPECT_EQ(bulletcameraeffect::isOiltankFocuesd, c.tag != "oiltank");
        tf::destroy(block);
        tf::destroy(hud);
        tf::destroy(Level_Manger::instance->gameObject());
        frames(1);
    }
}

TEST_F(ShellTest, PointBlankShotAtAThinWallStrikesIt)
{
    tf::GameObject& hud = addLevelWithHiddenHud();
    tf::GameObject& wall = tf::createObject("Wall");
    wall.setTag("E3");
    wall.addComponent<tf::BoxCollider>(tf::Vec3(4, 4, 0.2f));
    frames(1);
    // 300 units/s covers 6 units in one step: the wall is passed unless the template is
    // continuous before the shell's start runs.
    tf::Ref<tf::GameObject> shell(fireShell({0, 0, -1}, 300));
    // Three frames make 0.06 s, or 18 units of flight at this speed, so a shell that missed would
    // be far behind the wall by now.
    frames(3, 0.02f);
    EXPECT_FALSE(shell);
    EXPECT_TRUE(TankProjectile::E3Targeted);
    EXPECT_TRUE(hud.activeSelf());
}

// Both strikes raise the same flag for slot 2, and a flag can't count twice. One hit of 50 leaves
// 50; a second one would leave 0.
TEST_F(ShellTest, TwoShellsOnOneSlotInOneFrameTakeOneHit)
{
    setLevel(11); // 50 per hit
    TestEnemy e = addEnemy(enemyData(2), {0, 0, 0});
    frames(1);
    fireShell({-1, 1, -5});
    fireShell({1, 1, -5});
    // At 60 units/s this long frame covers 6 units, enough for both shells to cross the 5 units to
    // the enemy together.
    frames(1, 0.1f); // both strike within this frame's fixed steps, before the slot's update
    frames(1);
    EXPECT_FLOAT_EQ(E2health::e2health, 50);
    EXPECT_TRUE(e.live->activeSelf());
}

// The crates stand 3.5 and 7 units from the struck block. The far one lies outside 5 but well
// inside the 50 set on the shell, so its staying kinematic shows that `explosionRadius` does not
// widen the query.
TEST_F(ShellTest, ExplosionMakesBodiesWithinFiveUnitsDynamic)
{
    auto heldBody = [](const tf::Vec3& at) -> tf::Rigidbody& {
        tf::GameObject& o = tf::createObject("Crate");
        o.transform().setPosition(at);
        o.addComponent<tf::BoxCollider>(tf::Vec3(1));
        tf::Rigidbody& rb = o.addComponent<tf::Rigidbody>();
        rb.setKinematic(true);
        return rb;
    };
    tf::Rigidbody& near = heldBody({3.5f, 0, 0});
    tf::Rigidbody& far = heldBody({7, 0, 0});
    addBlock("OB", {0, 0, 0});
    tf::GameObject& shell = fireShell({0, 0, -4});
    shell.getComponent<TankProjectile>()->explosionRadius = 50; // the query stays at 5
    run(0.3f);
    EXPECT_FALSE(near.isKinematic());
    EXPECT_TRUE(far.isKinematic());
    // Being dynamic is not enough: the near crate must also be moving after a further 0.3 s.
    run(0.3f);
    EXPECT_GT(glm::length(near.velocity()), 0.1f);
}

TEST_F(ShellTest, ShellTakesItsLifetimeFromItsCatalogueEntryAndRestoresTheClock)
{
    {
        tf::Engine::BuildScope build;
        tf::GameObject& tank = tf::createObject("Tank");
        tf::AmmunitionCatalogue catalogue = tf::KitPrefabs::standardCatalogue();
        // Two seconds is the lifetime that the shell below is expected to take, although it is not
        // fired by this tank's gun.
        catalogue[0].projectileLifetime = 2;
        catalogue[0].projectile = playerShell(catalogue[0].projectile->name);
        tf::buildTank(tank, {}, {}, 1000, catalogue);
        tank.getComponent<tf::Rigidbody>()->setKinematic(true);
    }
    frames(1);
    // In two seconds at 5 units/s it travels about 10 units, high above the tank, so it ends by
    // its lifetime and not by a contact.
    tf::Ref<tf::GameObject> shell(fireShell({0, 100, 0}, 5));
    tf::Time::setTimeScale(0.05f); // as under the bullet camera
    tf::TankGun::Fir = true;
    // The checks fall just short of the 2 seconds and just past them, which ties the shell's end
    // to the catalogue's value.
    run(1.9f, 0.2f);
    EXPECT_TRUE(shell);
    run(0.2f, 0.2f);
    EXPECT_FALSE(shell);
    // The slowed clock and `Fir` were both set by hand after the launch, so it is the shell's end
    // that puts them back, even with nothing struck.
    EXPECT_FLOAT_EQ(tf::Time::timeScale(), 1);
    EXPECT_FALSE(tf::TankGun::Fir);
}

class FireTest : public ShellTest {
protected:
    FireTest()
    {
        tf::Engine::BuildScope build;
        tf::GameObject& tank = tf::createObject("Tank");
        parts = tf::buildTank(tank, {}, {}, 12000, tf::KitPrefabs::standardCatalogue());
        // Each ammunition entry swaps its projectile for the game's template of the same name, so
        // that shots carry the TankProjectile that `shellCount` looks for.
        for (tf::Ammunition& a : parts.gun->ammunition) {
            a.projectile = playerShell(a.projectile->name);
        }
        // The kit's gun leaves the firing itself to this hook; the game's own steps go in here.
        parts.gun->fireSteps = &fireTankGun;
        tf::GameObject& rig = tf::createObject("ChaseRig");
        rig.addComponent<tf::ChaseCamera>().target = tf::Ref<tf::GameObject>(tank);
        shake = &rig.addChild("Camera").addComponent<tf::CameraShake>();
        tf::createObject("FireButton").addComponent<tf::DashboardButton>(tf::DashboardAction::Fire);
    }

    int shellCount() const
    {
        return static_cast<int>(tf::findObjectsOfType<TankProjectile>().size());
    }

    tf::TankParts parts;
    tf::CameraShake* shake = nullptr;
};

// `loadingTime` counts up towards 3 seconds: at 2.5 the press is refused without a trace, at 3 it
// fires and the count starts again from 0.
TEST_F(FireTest, DashboardFireShootsOnlyWhenLoaded)
{
    const tf::DashboardButton& button = *tf::findObjectOfType<tf::DashboardButton>();
    frames(1);
    tf::TankGun::loadingTime = 2.5f;
    button.press();
    frames(1);
    EXPECT_EQ(shellCount(), 0);
    EXPECT_FALSE(tf::TankGun::Fir);
    EXPECT_FALSE(shake->shakeNow);

    tf::TankGun::loadingTime = 3;
    button.press();
    // No frame is stepped between the press and these checks, so the whole shot has to happen
    // inside `press`.
    EXPECT_TRUE(tf::TankGun::Fir);
    EXPECT_FLOAT_EQ(tf::TankGun::loadingTime, 0);
    EXPECT_TRUE(shake->shakeNow);
    EXPECT_TRUE(parts.gun->fireSoundSource);
    EXPECT_EQ(shellCount(), 1);
    EXPECT_EQ(parts.gun->currentAmmo, 25) << "a shot never uses up the count";
}

} // namespace
} // namespace game::test
