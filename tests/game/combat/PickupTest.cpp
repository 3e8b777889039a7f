#include <string>

#include <gtest/gtest.h>

#include "game/combat/PlayerCollision.h"
#include "game/enemies/BattleFixture.h"
#include "game/enemies/EbulletExplusion.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/PickupObjects.h"
#include "game/state/GameState.h"
#include "game/tutorial/Demo.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// A pickup built as the levels build them, and a tank with the pickup collider ("Demo") that
// drives onto it.
class PickupTest : public BattleFixture {
protected:
    tf::GameObject& addPickup(const std::string& name)
    {
        tf::GameObject& visible = buildPickup(tf::createObject("Level"), name, {0, 0, 0});
        visible.setActive(true);
        return visible;
    }

    tf::GameObject& addTank(const char* tag = "Demo")
    {
        tf::GameObject& tank = tf::createObject("PlayerTank");
        tank.transform().setPosition({0, 0, -20});
        tank.addComponent<tf::Rigidbody>().setUseGravity(false);
        tank.addComponent<tf::BoxCollider>(tf::Vec3(3, 1.5f, 5)).setCenter({0, 0.75f, 0});
        tf::GameObject& plate = tank.addChild("Collider");
        plate.setTag(tag);
        plate.transform().setLocalPosition({0, 2.7f, 0});
        plate.addComponent<tf::BoxCollider>(tf::Vec3(3, 0.2f, 5)).setTrigger(true);
        return tank;
    }

    void driveOver(tf::GameObject& tank)
    {
        frames(2);
        tank.transform().setPosition({0, 0, 0});
        frames(2);
    }

    // The controller's flamethrower buttons and count, as the HUD has them.
    Level_Manger& addFlameHud()
    {
        tf::Engine::BuildScope build;
        Level_Manger& m = tf::createObject("Level_Manger").addComponent<Level_Manger>();
        tf::GameObject& flame = tf::createObject("FireBtn");
        flame.addComponent<tf::Button>().setInteractable(false);
        m.firebtn = flame;
        m.firebtnRefill = tf::createObject("FireRefill");
        m.firecounttxt = tf::createObject("Count").addComponent<tf::Text>("0");
        tf::Image& fuel = tf::createObject("Fuel").addComponent<tf::Image>();
        fuel.setFillAmount(0);
        m.fire_Fill = fuel;
        return m;
    }
};

// Health pickups: +20 at 145 or below, nothing above, from the pickup collider only; the
// pickup goes at once and shows its effect where it lay.
TEST_F(PickupTest, HealthHelpsOnlyAtOneHundredFortyFiveOrBelow)
{
    struct Case {
        float health;
        const char* tag;
        float after;
        bool taken;
    };
    const Case cases[] = {
        {145, "Demo", 165, true}, {146, "Demo", 146, true},   {60, "Demo", 80, true},
        {190, "Demo", 190, true}, {100, "Ptank", 100, false}, {100, "Player", 100, false},
    };
    for (const Case& c : cases) {
        tf::GameObject& pickup = addPickup("healthpickup");
        tf::GameObject& effect = *pickup.children().back()->children().front();
        tf::GameObject& tank = addTank(c.tag);
        EbulletExplusion::PHealth = c.health;
        driveOver(tank);
        EXPECT_FLOAT_EQ(EbulletExplusion::PHealth, c.after) << c.health << " " << c.tag;
        EXPECT_EQ(pickup.activeSelf(), !c.taken) << c.health << " " << c.tag;
        EXPECT_EQ(effect.activeInHierarchy(), c.taken) << c.health << " " << c.tag;
        // Taken once: driving off and on again changes nothing more.
        tank.transform().setPosition({0, 0, -20});
        frames(2);
        const float held = EbulletExplusion::PHealth;
        driveOver(tank);
        EXPECT_FLOAT_EQ(EbulletExplusion::PHealth, c.taken ? held : c.health);
        tf::destroy(tank);
        tf::destroy(pickup.root());
        frames(1);
    }
}

// With no charge left, a flamethrower pickup leaves one charge, the flame button usable with a
// full gauge and the refill button hidden; its effect shows where it lay, as the others do.
TEST_F(PickupTest, FlamePickupAtNoChargesGivesAUsableCharge)
{
    Level_Manger& m = addFlameHud();
    GameState::setFirethrower(0);
    tf::GameObject& pickup = addPickup("FlameThrowerPickUp");
    tf::GameObject& effect = *pickup.children().back()->children().front();
    driveOver(addTank());
    EXPECT_EQ(GameState::firethrower(), 1);
    EXPECT_EQ(m.firecounttxt->text, "1");
    EXPECT_TRUE(m.firebtn->getComponent<tf::Button>()->interactable());
    EXPECT_FALSE(m.firebtnRefill->activeSelf());
    EXPECT_FLOAT_EQ(m.fire_Fill->fillAmount(), 1);
    EXPECT_FALSE(pickup.activeSelf());
    EXPECT_TRUE(effect.activeInHierarchy());
}

// The airstrike pickup belongs to the tutorial: without a director it does nothing at all;
// with one it is taken and the tank is held in place.
TEST_F(PickupTest, AirstrikePickupNeedsADirector)
{
    for (const bool director : {false, true}) {
        if (director) {
            tf::Engine::BuildScope build;
            tf::createObject("Demo").addComponent<Demo>();
        }
        tf::GameObject& pickup = addPickup("airstrikepickup");
        tf::GameObject& tank = addTank();
        driveOver(tank);
        EXPECT_EQ(pickup.activeSelf(), !director);
        EXPECT_EQ(tank.getComponent<tf::Rigidbody>()->isKinematic(), director);
        tf::destroy(tank);
        tf::destroy(pickup.root());
        frames(1);
    }
}

} // namespace
} // namespace game::test
