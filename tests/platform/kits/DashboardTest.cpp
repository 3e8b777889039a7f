/*
 * Drives the kit's dashboard through real touches and keys and checks what reaches the tanks, guns
 * and camera. The fixture adds the HUD and a second, externally driven tank to the scene of
 * KitFixture, so a test can tell controls that act on the player's tank from those that act on
 * every tank. Buttons are reached by their index in hud.buttons, so their order there matters to
 * these tests. TankGun's loadingTime and Fir are static and shared by both guns, which is why
 * tests set them before relying on them.
 */
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/DashboardButton.h"
#include "platform/kits/DashboardCounter.h"
#include "platform/kits/Joystick.h"
#include "platform/kits/KitHelpOverlay.h"
#include "platform/kits/KitHud.h"
#include "platform/kits/TankController.h"
#include "platform/kits/TankGun.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "KitFixture.h"

namespace tf::test {
namespace {

class DashboardTest : public KitFixture {
protected:
    // The base class has already built the player's tank, camera and joystick when the HUD is
    // built here.
    DashboardTest() : hud(buildKitHud())
    {
        GameObject& other = createObject("EnemyTank");
        enemyTank = buildTank(other, TankLook{}, TankDrive{}, 12000, tank.gun->ammunition);
        other.transform().setPosition(Vec3(30, 0.05f, 0));
        // Marks the second tank as not the player's, which is what the fire, engine and ammunition
        // tests depend on.
        enemyTank.controller->externallyDriven = true;
        joystick->bind(tank.controller, tank.gun);
        frames(2);
    }

    // Taps a button where a player would: at the centre of its rect.
    void tap(DashboardButton& b)
    {
        // Press and release are a frame apart, so the button sees both. Finger 3 keeps clear of
        // the stick's finger 1.
        const Rect2D r = b.getComponent<RectTransform>()->screenRect();
        Input::injectTouchDown(3, Vec2(r.x + r.w / 2, r.y + r.h / 2));
        frames(1);
        Input::injectTouchUp(3);
        frames(1);
    }

    KitHud hud;
    TankParts enemyTank;
};

TEST_F(DashboardTest, FireButtonFiresOnlyGunsThePlayerDrives)
{
    TankGun::loadingTime = 10;
    tap(*hud.buttons[0]);
    EXPECT_TRUE(TankGun::Fir);
    EXPECT_LT(TankGun::loadingTime, 0.1f); // the player's gun fired and restarted the clock

    // An externally driven tank is left alone, so nothing fires with the player's tank held.
    TankGun::Fir = false;
    // The first shot left the clock near zero, which counts as reloading. It is set back so that
    // only canControl can hold the gun.
    TankGun::loadingTime = 10;
    tank.controller->canControl = false;
    tap(*hud.buttons[0]);
    EXPECT_FALSE(TankGun::Fir);
}

TEST_F(DashboardTest, StartEngineButtonTogglesTheEngineWithTheStartDelay)
{
    tap(*hud.buttons[1]);
    EXPECT_FALSE(tank.controller->engineRunning());
    EXPECT_TRUE(enemyTank.controller->engineRunning());
    tap(*hud.buttons[1]);
    // The second tap only begins the start. The engine counts as running once engineStartDelay has
    // passed, hence the extra 0.1 s.
    EXPECT_TRUE(tank.controller->engineStarting());
    run(tank.controller->drive.engineStartDelay + 0.1f);
    EXPECT_TRUE(tank.controller->engineRunning());
}

TEST_F(DashboardTest, HeadlightsButtonTogglesEveryTank)
{
    tap(*hud.buttons[2]);
    EXPECT_TRUE(tank.controller->headlightsOn());
    EXPECT_TRUE(enemyTank.controller->headlightsOn());
}

TEST_F(DashboardTest, CameraButtonStepsTheChaseViews)
{
    tap(*hud.buttons[3]);
    EXPECT_EQ(chase->viewIndex(), 0);
    EXPECT_FLOAT_EQ(chase->followHeight, chase->views[0].height);
    tap(*hud.buttons[3]);
    EXPECT_FLOAT_EQ(chase->followDistance, chase->views[1].distance);
}

TEST_F(DashboardTest, AmmunitionButtonChangesOnlyThePlayersGun)
{
    tap(*hud.buttons[4]);
    EXPECT_EQ(tank.gun->selectedAmmunation, 1);
    EXPECT_EQ(enemyTank.gun->selectedAmmunation, 0);
    tap(*hud.buttons[4]);
    // The second tap comes back to 0, so the selection wraps round.
    EXPECT_EQ(tank.gun->selectedAmmunation, 0);
}

TEST_F(DashboardTest, CounterShows29WhileLoadedAndRWhileReloading)
{
    const Text& text = *hud.counter->getComponent<Text>();
    // The shared clock alone switches both the text and currentAmmo; no shot is fired here.
    TankGun::loadingTime = 0;
    frames(1);
    EXPECT_EQ(text.text, "R");
    EXPECT_EQ(tank.gun->currentAmmo, 25);
    TankGun::loadingTime = 10;
    frames(1);
    EXPECT_EQ(text.text, "29");
    EXPECT_EQ(tank.gun->currentAmmo, 29);
}

TEST_F(DashboardTest, TurretAreaDragTurnsTheTurretButNotUnderAButton)
{
    Input::injectTouchDown(4, Vec2(900, 350));
    frames(1);
    Input::injectTouchMove(4, Vec2(1000, 350));
    frames(2);
    Input::injectTouchUp(4);
    frames(1);
    // Only the sideways travel of 100 pixels counts. Had the second drag of -150 been taken too,
    // the yaw would end at -50 times the sensitivity.
    EXPECT_NEAR(tank.gun->turretYaw(), 100 * tank.gun->dragSensitivity, 1e-3f);

    // A drag that starts on a button over the area stays the button's.
    const Rect2D ammo = hud.buttons[4]->getComponent<RectTransform>()->screenRect();
    const Vec2 at(ammo.x + ammo.w / 2, ammo.y + ammo.h / 2);
    Input::injectTouchDown(5, at);
    frames(1);
    Input::injectTouchMove(5, at + Vec2(-150, 0));
    frames(2);
    Input::injectTouchUp(5);
    frames(1);
    EXPECT_NEAR(tank.gun->turretYaw(), 100 * tank.gun->dragSensitivity, 1e-3f);
}

TEST_F(DashboardTest, F1TogglesTheHelpOverlay)
{
    EXPECT_FALSE(hud.help->visible());
    Input::injectKeyDown(SDLK_F1);
    frames(1);
    // The key is released for a frame so that the next down is a new press.
    Input::injectKeyUp(SDLK_F1);
    frames(1);
    EXPECT_TRUE(hud.help->visible());
    Input::injectKeyDown(SDLK_F1);
    frames(1);
    EXPECT_FALSE(hud.help->visible());
}

} // namespace
} // namespace tf::test
