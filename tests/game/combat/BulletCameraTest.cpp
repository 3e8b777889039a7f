#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/combat/Level_Completed.h"
#include "game/combat/StrikeView.h"
#include "game/combat/TankGunFire.h"
#include "game/combat/TankProjectile.h"
#include "game/combat/bulletcamera.h"
#include "game/combat/bulletcameraeffect.h"
#include "game/enemies/EbulletExplusion.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "game/tutorial/Demo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kits/MapIcon.h"
#include "platform/kits/TankGun.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "support/EngineFixture.h"

namespace game::test {
namespace {

// The decision alone: a bulletcameraeffect in an empty scene, fed the flags it reads.
class BulletCameraDecisionTest : public tf::test::EngineFixture {
protected:
    BulletCameraDecisionTest()
    {
        tf::Prefs::installInMemory();
        tf::Prefs::setInt("OpenedLevel", 20);
        effect = &tf::createObject("Map").addComponent<bulletcameraeffect>();
        frames(1);
    }

    // A shot in flight with the given target in view; true when it requested the camera.
    bool shoot(const std::string& target, int lowSlot = 0)
    {
        bulletcameraeffect::OnBCamera = false;
        bulletcameraeffect::isEnemyFocused = target == "enemy";
        bulletcameraeffect::isTruckFocused = target == "truck";
        bulletcameraeffect::isOiltankFocuesd = target == "oiltank";
        if (lowSlot > 0) {
            *enemySlotFields(lowSlot).healthLow = true;
        }
        tf::TankGun::Fir = true;
        frames(1);
        return bulletcameraeffect::OnBCamera;
    }

    bulletcameraeffect* effect = nullptr;
};

// Slot 1 and slot 2 have a permit each, slots 3 to 10 share one; trucks and oil tanks always
// play it; it needs a shot in flight, an enemy in view and one shot left for some slot (not
// necessarily the one in view).
TEST_F(BulletCameraDecisionTest, PermitsAreSpentOnceAndTargetsAlwaysPlay)
{
    struct Case {
        const char* target;
        int lowSlot;
        bool plays;
    };
    const Case cases[] = {
        {"enemy", 0, false},                      // nobody has one shot left
        {"none", 1, false},                       // nothing in view
        {"enemy", 1, true},  {"enemy", 1, false}, // slot 1's permit is spent
        {"enemy", 2, true},  {"enemy", 2, false}, {"enemy", 3, true},
        {"enemy", 7, false}, // slots 3 to 10 share theirs
        {"truck", 0, true},  {"truck", 0, true},  {"oiltank", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " slot " + std::to_string(c.lowSlot));
        EXPECT_EQ(shoot(c.target, c.lowSlot), c.plays);
        EXPECT_FALSE(tf::TankGun::Fir && c.plays) << "a request takes the shot";
        if (c.plays && c.lowSlot > 0) {
            EXPECT_FALSE(*enemySlotFields(c.lowSlot).healthLow);
        }
        for (int slot = 1; slot <= kEnemySlotCount; ++slot) {
            *enemySlotFields(slot).healthLow = false;
        }
    }
    EXPECT_FALSE(effect->A || effect->B || effect->C);
    // No shell in flight: nothing is asked, whatever is in view.
    bulletcameraeffect::OnBCamera = false;
    bulletcameraeffect::isTruckFocused = true;
    tf::TankGun::Fir = false;
    frames(1);
    EXPECT_FALSE(bulletcameraeffect::OnBCamera);
}

// In the volume, a "Mission" target asks for the camera once the gate is open, and leaving
// the view takes back a request not yet used.
TEST_F(BulletCameraDecisionTest, AMissionTargetInViewAsksOnlyAfterTheGateOpens)
{
    effect->gameObject().addComponent<tf::BoxCollider>(tf::Vec3(10)).setTrigger(true);
    tf::GameObject& text = tf::createObject("DestroyText");
    text.setActive(false);
    effect->destroytext = text;
    const auto targetAt = [&](float z) {
        tf::GameObject& target = tf::createObject("Bunker");
        target.setTag("Mission");
        target.addComponent<tf::BoxCollider>(tf::Vec3(2));
        tf::Rigidbody& body = target.addComponent<tf::Rigidbody>();
        body.setKinematic(true);
        target.transform().setPosition({0, 0, z});
        frames(2);
        return &target;
    };
    tf::GameObject* closed = targetAt(0);
    EXPECT_FALSE(bulletcameraeffect::OnBCamera);
    tf::destroy(*closed);
    frames(1);

    Level_Completed::GO = true;
    tf::GameObject* target = targetAt(0);
    EXPECT_TRUE(bulletcameraeffect::OnBCamera);
    EXPECT_TRUE(text.activeSelf());
    target->transform().setPosition({0, 0, 40});
    frames(2);
    EXPECT_FALSE(bulletcameraeffect::OnBCamera);
    EXPECT_FALSE(text.activeSelf());
}

// Level 6's map shows the truck the director holds; the director's icon is the one listed.
TEST_F(BulletCameraDecisionTest, LevelSixShowsTheTrucksIcon)
{
    tf::Prefs::setInt("OpenedLevel", 6);
    tf::GameObject& truck = tf::createObject("Truck");
    tf::MapIcon& icon = truck.addComponent<tf::MapIcon>();
    Demo& director = tf::createObject("Demo").addComponent<Demo>();
    director.truck1 = truck;
    bulletcameraeffect& map = tf::createObject("Map6").addComponent<bulletcameraeffect>();
    frames(1);
    ASSERT_EQ(map.Eicon.size(), 1u);
    EXPECT_EQ(map.Eicon[0].get(), &icon);
    EXPECT_TRUE(icon.shown());
}

// The shipped scene's mission map, at level start and at a new wave.
class MissionMapTest : public GamePlaySceneFixture {
protected:
    // A wall 60 units down the player's gun, and a shell fired at it with a ride asked for.
    tf::GameObject& rideAShellAtAWall(Level_Manger& m)
    {
        tf::TankGun& gun = *m.PlayerTank->getComponentInChildren<tf::TankGun>();
        tf::GameObject& wall = tf::createObject("Wall");
        wall.addComponent<tf::BoxCollider>(tf::Vec3(40, 20, 1));
        const tf::Vec3 muzzle = gun.barrelOut->transform().position();
        wall.transform().setPosition(muzzle + gun.barrelOut->transform().forward() * 60.0f);
        wall.transform().lookAt(muzzle);
        frames(2, 0.02f);
        bulletcameraeffect::OnBCamera = true;
        tf::TankGun::loadingTime = 10;
        fireTankGun(gun);
        frames(3, 0.02f);
        return wall;
    }
};

TEST_F(MissionMapTest, IconsFollowTheLevelTable)
{
    struct Case {
        int level;
        std::size_t icons;
    };
    for (const Case c : {Case{8, 0}, Case{10, 0}, Case{14, 0}, Case{2, 2}, Case{51, 7}}) {
        open(c.level);
        const bulletcameraeffect& map = *bulletcameraeffect::instance;
        ASSERT_EQ(map.Eicon.size(), c.icons) << "level " << c.level;
        for (std::size_t i = 0; i < c.icons; ++i) {
            EXPECT_EQ(map.Eicon[i]->shown(), i == 0) << "level " << c.level << " icon " << i;
        }
    }
    // setMap for a wave of ten lists all ten and shows only "E1".
    Level_Manger& m = open(59);
    m.levels[59]->setActive(true);
    tf::Prefs::setInt("OpenedLevel", 60);
    bulletcameraeffect& map = *bulletcameraeffect::instance;
    map.setMap();
    ASSERT_EQ(map.Eicon.size(), 10u);
    EXPECT_EQ(map.Eicon[0]->gameObject().name(), "E1");
    EXPECT_EQ(map.Eicon[9]->gameObject().name(), "E10");
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(map.Eicon[i]->shown(), i == 0) << i;
    }
}

// A requested ride: the next shell slows the game to 5 %, hides the HUD and shows its camera,
// which looks at what the shell flies at; the explosion gives back the clock and the HUD.
TEST_F(MissionMapTest, TheNextShellRidesToItsTargetInSlowMotion)
{
    Level_Manger& m = open(1);
    run(3);
    tf::GameObject& wall = rideAShellAtAWall(m);
    bulletcamera* ride = tf::findObjectOfType<bulletcamera>().get();
    ASSERT_NE(ride, nullptr);
    EXPECT_TRUE(ride->riding());
    EXPECT_FLOAT_EQ(tf::Time::timeScale(), bulletcamera::kSlowMotion);
    EXPECT_FALSE(bulletcameraeffect::OnBCamera);
    EXPECT_FALSE(m.AllPanels[0]->activeSelf());
    ASSERT_TRUE(ride->Bcamera->activeSelf());
    const tf::Transform& cam = ride->Bcamera->transform();
    const tf::Vec3 toWall = glm::normalize(wall.transform().position() - cam.position());
    EXPECT_GT(glm::dot(cam.forward(), toWall), 0.95f);
    // Its moves keep metres away from the shell whatever the shell's size: once they shrank
    // with it and the shell filled the view.
    EXPECT_GT(glm::length(cam.position() - ride->transform().position()), 2.0f);
    EXPECT_GT(ride->Bcamera->getComponent<tf::Camera>()->depth,
              m.mainCamParent->getComponentInChildren<tf::Camera>()->depth);
    const tf::Ref<bulletcamera> shell(ride);
    for (int i = 0; i < 2000 && shell; ++i) {
        frames(1, 0.02f);
    }
    EXPECT_FALSE(shell);
    EXPECT_FLOAT_EQ(tf::Time::timeScale(), 1);
    EXPECT_TRUE(m.AllPanels[0]->activeSelf());
}

// The ride's view is held on the strike that wins the level, so the explosion is seen up
// close; a strike that leaves the battle going cuts to the chase view as before.
TEST_F(MissionMapTest, TheLastKillsStrikeIsHeldInViewForAMoment)
{
    for (const bool levelEnds : {false, true}) {
        SCOPED_TRACE(levelEnds ? "the level ends" : "the battle goes on");
        Level_Manger& m = open(1);
        run(3);
        tf::GameObject& wall = rideAShellAtAWall(m);
        const tf::Ref<bulletcamera> shell = tf::findObjectOfType<bulletcamera>();
        ASSERT_TRUE(shell && shell->riding());
        while (shell) {
            frames(1, 0.02f);
        }
        // As a kill that wins the level does in the frame after its strike.
        if (levelEnds) {
            tf::findObjectOfType<Level_Completed>()->complete();
        }
        frames(2, 0.02f);
        const tf::Ref<StrikeView> held = tf::findObjectOfType<StrikeView>();
        EXPECT_EQ(bool(held), levelEnds);
        EXPECT_NE(m.AllPanels[0]->activeSelf(), levelEnds);
        if (held) {
            const tf::Camera& view = *held->getComponent<tf::Camera>();
            EXPECT_TRUE(view.isActiveAndEnabled());
            EXPECT_GT(view.depth, m.mainCamParent->getComponentInChildren<tf::Camera>()->depth);
            const tf::Vec3 toWall = glm::normalize(wall.transform().position() -
                                                   held->transform().position());
            EXPECT_GT(glm::dot(held->transform().forward(), toWall), 0.9f) << "on the strike";
            EXPECT_LT(glm::length(held->strike - wall.transform().position()), 25.0f);
            run(StrikeView::kHoldSeconds - 0.1f, 0.02f);
            EXPECT_TRUE(held) << "still held";
            run(0.2f, 0.02f);
            EXPECT_FALSE(held) << "gone after its moment";
        }
        tf::destroy(wall);
    }
}

} // namespace
} // namespace game::test
