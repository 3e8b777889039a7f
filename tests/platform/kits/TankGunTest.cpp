/*
 * Covers the tank's gun from trigger to explosion, and the camera shake that a shot sets off. The
 * reload clock and the fired flag are static members of TankGun, shared by all guns, so tests
 * write the clock directly when they want a loaded gun without waiting. Firing resets that clock,
 * spawns a shell, kicks the hull back, lets go of the stick and starts the shake. The shake tests
 * then work on the shake component alone and check that the camera comes back to exactly its rest
 * position however the shake ends.
 */
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/kits/CameraShake.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/Joystick.h"
#include "platform/kits/KitShell.h"
#include "platform/kits/TankGun.h"
#include "platform/physics/Rigidbody.h"

#include "KitFixture.h"

namespace tf::test {
namespace {

class TankGunTest : public KitFixture {
protected:
    TankGunTest() : gun(*tank.gun) { run(0.3f); }

    // Counts the live shells in the scene. Tests run a frame after firing before they count.
    static std::size_t shellCount() { return findObjectsOfType<KitShell>().size(); }

    TankGun& gun;
};

TEST_F(TankGunTest, NoShotBeforeTheReloadTimeAndFiringResetsTheClock)
{
    const float reload = gun.selected()->reloadTime;
    gun.Fire();
    EXPECT_FALSE(TankGun::Fir);
    EXPECT_FALSE(gun.loaded());
    frames(1);
    EXPECT_EQ(shellCount(), 0u);

    // Works from the clock's present value, so that it stops 0.1 s short of loaded whatever has
    // run before. With a reload of 4 and the clock at 0.3 it runs 3.6 s to 3.9, and the 0.2 s
    // further down carry it to 4.1.
    run(reload - TankGun::loadingTime - 0.1f);
    gun.Fire();
    frames(1);
    EXPECT_EQ(shellCount(), 0u);

    run(0.2f);
    ASSERT_TRUE(gun.loaded());
    gun.Fire();
    EXPECT_TRUE(TankGun::Fir);
    EXPECT_FLOAT_EQ(TankGun::loadingTime, 0.0f);
    gun.Fire(); // at once again: still reloading
    frames(1);
    EXPECT_EQ(shellCount(), 1u);
    EXPECT_EQ(gun.currentAmmo, 25); // a shot never lowers the count
}

TEST_F(TankGunTest, ClockRunsOnlyWhileControllableWithAChaseCamera)
{
    const float before = TankGun::loadingTime;
    // The tank's flag and the gun's own flag each stop the clock alone, so they are cleared one at
    // a time.
    tank.controller->canControl = false;
    run(1);
    EXPECT_FLOAT_EQ(TankGun::loadingTime, before);
    tank.controller->canControl = true;
    gun.canControl = false;
    run(1);
    EXPECT_FLOAT_EQ(TankGun::loadingTime, before);
    gun.canControl = true;
    destroy(chase->gameObject());
    frames(1); // the rig is gone at the end of this frame
    // Read again after the frame in which the camera goes, since the clock may still have advanced
    // during it.
    const float withoutCamera = TankGun::loadingTime;
    run(1);
    EXPECT_FLOAT_EQ(TankGun::loadingTime, withoutCamera);
}

// The clock is game time: frozen by a paused game, 20 times slower in the bullet camera.
TEST_F(TankGunTest, ReloadClockRunsOnTheGameClock)
{
    for (const float scale : {0.0f, 0.05f, 1.0f}) {
        // Each pass plays 50 frames of 0.02 s, one second of real time, so the clock should read
        // the scale itself: 0, 0.05 and 1.
        TankGun::loadingTime = 0;
        Time::setTimeScale(scale);
        frames(50, 0.02f);
        EXPECT_NEAR(TankGun::loadingTime, scale * 1.0f, 1e-4f) << scale;
    }
    Time::setTimeScale(1);
}

TEST_F(TankGunTest, ShotPutsTheStickBackAtRestAndShakesTheCamera)
{
    holdStick(0, -60);
    // Sets the clock past the reload time, so the gun is loaded at once.
    TankGun::loadingTime = 10;
    gun.Fire();
    EXPECT_EQ(joystick->value(), Vec2(0));
    EXPECT_TRUE(shake->shakeNow);
}

TEST_F(TankGunTest, ShotLaunchesTheShellFromTheMuzzleAndPushesTheTankBack)
{
    TankGun::loadingTime = 10;
    // Both directions are taken before the shot, because the recoil moves the tank that carries
    // them.
    const Vec3 muzzleForward = tank.muzzle->transform().forward();
    const Vec3 turretForward = tank.turret->transform().forward();
    gun.Fire();
    frames(1, 0.02f);
    EXPECT_LT(glm::dot(tank.body->velocity(), turretForward), -1.0f);
    ASSERT_TRUE(gun.fireSoundSource);
    EXPECT_EQ(gun.fireSoundSource->gameObject().name(), "FireSound");
    const auto shells = findObjectsOfType<KitShell>();
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_EQ(shells[0]->gameObject().name(), "ShellStandard(Clone)");
    const Vec3 v = shells[0]->getComponent<Rigidbody>()->velocity();
    EXPECT_GT(glm::dot(v, muzzleForward), 150.0f);
}

TEST_F(TankGunTest, ShellExplodesAtItsLifetime)
{
    TankGun::loadingTime = 10;
    gun.aim(0, 90); // up, clear of everything
    gun.Fire();
    frames(1);
    ASSERT_EQ(shellCount(), 1u);
    // The two checks bracket the lifetime: the shell is alive after about 4.5 s and gone a second
    // later.
    run(4.5f);
    EXPECT_EQ(shellCount(), 1u);
    run(1);
    EXPECT_EQ(shellCount(), 0u);
}

// After n presses the selection is n modulo the catalogue size.
TEST_F(TankGunTest, ChangeAmmunationWraps)
{
    // Seven presses wrap each size at least twice: with three kinds, press 4 selects 1 and press 7
    // selects 1 again.
    for (const std::size_t size : {1u, 2u, 3u}) {
        gun.ammunition.resize(size);
        gun.selectedAmmunation = 0;
        for (int n = 1; n <= 7; ++n) {
            gun.ChangeAmmunation();
            EXPECT_EQ(gun.selectedAmmunation, n % static_cast<int>(size)) << size << " " << n;
        }
    }
    // An empty catalogue has no size to wrap by; the selection must stay at 0 and selected()
    // return null.
    gun.ammunition.clear();
    gun.selectedAmmunation = 0;
    gun.ChangeAmmunation();
    EXPECT_EQ(gun.selectedAmmunation, 0);
    EXPECT_EQ(gun.selected(), nullptr);
}

TEST_F(TankGunTest, BarrelStaysWithinItsLimitsAndKeysTurnTheTurret)
{
    // The steps are larger than the barrel's range, so the result has to be the limit itself.
    gun.aim(0, 100);
    EXPECT_FLOAT_EQ(gun.barrelElevation(), gun.maxElevation);
    gun.aim(0, -300);
    EXPECT_FLOAT_EQ(gun.barrelElevation(), gun.minElevation);
    gun.turretYawLimit = 30;
    gun.aim(50, 0);
    EXPECT_FLOAT_EQ(gun.turretYaw(), 30.0f);
    // A limit of 0 means no limit. The key turn below relies on it, since a cap of 30 would hold
    // the turret short of the angle checked at the end.
    gun.turretYawLimit = 0;
    gun.resetTurret();

    Input::injectKeyDown(SDLK_e);
    run(1);
    Input::injectKeyUp(SDLK_e);
    EXPECT_NEAR(gun.turretYaw(), gun.turretTurnRate, 3.0f);
    const Vec3 f = tank.turret->transform().forward();
    const Vec3 hull = tank.root->transform().forward();
    // The cross product's y is the sine of the turn, positive to the right: hull (0, 0, 1) and
    // turret (1, 0, 0) give 1.
    EXPECT_GT(glm::cross(hull, f).y, 0.5f); // turned to the right of the hull
}

TEST_F(TankGunTest, FireKeyFiresWhenLoaded)
{
    Input::injectKeyDown(SDLK_SPACE);
    frames(1);
    Input::injectKeyUp(SDLK_SPACE);
    // The frame after the key goes up makes the next press a new one and not a key still held.
    frames(1);
    EXPECT_FALSE(TankGun::Fir);
    TankGun::loadingTime = 10;
    Input::injectKeyDown(SDLK_SPACE);
    frames(1);
    EXPECT_TRUE(TankGun::Fir);
    EXPECT_EQ(shellCount(), 1u);
}

class CameraShakeTest : public KitFixture {};

TEST_F(CameraShakeTest, ShakeReturnsTheCameraToRestAndRestoresItsDuration)
{
    GameObject& view = *shake->camera;
    const Vec3 rest = shake->startPosition;
    const float initial = shake->duration;
    EXPECT_FLOAT_EQ(shake->initialDuration, initial);
    shake->DoShake();
    EXPECT_TRUE(shake->shakeNow);
    // No frame has run yet: the call itself must already have displaced the camera, by no more
    // than its power.
    EXPECT_NE(view.transform().localPosition(), rest);
    EXPECT_LE(glm::length(view.transform().localPosition() - rest), shake->power + 1e-5f);
    // The duration is used up at slowDownAmount per second, so the shake lasts their quotient; 0.1
    // s is added as slack.
    run(initial / shake->slowDownAmount + 0.1f);
    EXPECT_FALSE(shake->shakeNow);
    EXPECT_FLOAT_EQ(shake->duration, initial);
    EXPECT_EQ(view.transform().localPosition(), rest);
}

TEST_F(CameraShakeTest, TwoShakesShareOneDurationAndBothEndAtRest)
{
    GameObject& view = *shake->camera;
    const Vec3 rest = shake->startPosition;
    const float initial = shake->duration;
    shake->DoShake();
    shake->DoShake();
    // Both sequences spend the one duration, so the first runs out in half the time...
    run(initial * 0.5f + 0.05f);
    // The flag drops when the first sequence ends, though the camera is still moving, so it cannot
    // be read as a sign that the camera is at rest.
    EXPECT_FALSE(shake->shakeNow);
    // ...and the second shakes on through a restored duration of its own.
    EXPECT_NE(view.transform().localPosition(), rest);
    run(initial + 0.1f);
    EXPECT_FALSE(shake->shakeNow);
    EXPECT_FLOAT_EQ(shake->duration, initial);
    EXPECT_EQ(view.transform().localPosition(), rest);
}

TEST_F(CameraShakeTest, ShakeCutShortByDeactivationLeavesTheCameraAtRest)
{
    GameObject& view = *shake->camera;
    const Vec3 rest = shake->startPosition;
    const float initial = shake->duration;
    shake->DoShake();
    frames(2, 0.02f);
    view.setActive(false);
    // Deactivation has to clean up on the spot, as no further frame reaches the shake while its
    // object is off.
    EXPECT_FALSE(shake->shakeNow);
    EXPECT_FLOAT_EQ(shake->duration, initial);
    EXPECT_EQ(view.transform().localPosition(), rest);
    view.setActive(true);
    shake->DoShake();
    run(initial * 0.5f);
    EXPECT_TRUE(shake->shakeNow); // a whole duration again, not what the cut one left
    run(initial);
    EXPECT_EQ(view.transform().localPosition(), rest);
}

TEST_F(CameraShakeTest, ShakeBeforeTheFirstFrameStillReturnsToTheAuthoredRest)
{
    GameObject& view = createObject("SightView");
    view.transform().setLocalPosition(Vec3(1, 2, 3));
    CameraShake& early = view.addComponent<CameraShake>();
    early.duration = 0.2f;
    // The rest position and the full duration must be captured by this call, as nothing has
    // recorded them earlier; captured later, they would come from a camera already displaced.
    early.DoShake(); // before its start()
    run(0.4f);
    EXPECT_FALSE(early.shakeNow);
    EXPECT_FLOAT_EQ(early.duration, 0.2f);
    EXPECT_EQ(view.transform().localPosition(), Vec3(1, 2, 3));
}

} // namespace
} // namespace tf::test
