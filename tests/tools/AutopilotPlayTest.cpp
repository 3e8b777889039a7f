#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/combat/Level_Completed.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kits/MapIcon.h"
#include "platform/kits/MiniMap.h"
#include "platform/kits/TankController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/autopilot/AutopilotSight.h"

namespace game::test {
namespace {

// The shipped battle scene past its loading phase, with its first enemy's tank at hand.
class AutopilotPlayTest : public GamePlaySceneFixture {
protected:
    AutopilotPlayTest() { tf::Prefs::setInt("FirstTimeFire", 1); }

    Level_Manger& play(int level)
    {
        Level_Manger& m = open(level);
        run(3);
        return m;
    }

    static tf::GameObject& tank() { return *Level_Manger::instance->PlayerTank; }

    static tf::Vec3 flatForward(const tf::Transform& t)
    {
        const tf::Vec3 f = t.forward();
        return glm::normalize(tf::Vec3(f.x, 0, f.z));
    }

    // The first enemy's live tank; its root (the object its map dot marks) is its parent.
    static tf::GameObject& enemy()
    {
        const std::vector<tf::GameObject*> found = tf::GameObject::findGameObjectsWithTag("E1");
        EXPECT_FALSE(found.empty());
        return *found.front();
    }

    // Stands the first enemy at offset from the player's tank (x along its right, z along
    // its forward, y up) and lets the world catch up.
    void placeEnemy(const tf::Vec3& offset)
    {
        const tf::Transform& t = tank().transform();
        const tf::Vec3 forward = flatForward(t);
        const tf::Vec3 right(forward.z, 0, -forward.x);
        enemy().parent()->transform().setPosition(t.position() + right * offset.x +
                                                  tf::Vec3(0, offset.y, 0) + forward * offset.z);
        frames(2, 0.02f);
    }

    static const tools::KnownEnemy* known(const tools::AutopilotSight& sight)
    {
        for (const tools::KnownEnemy& e : sight.known()) {
            if (e.root.get() == enemy().parent()) {
                return &e;
            }
        }
        return nullptr;
    }

    tools::Autopilot& installAutopilot()
    {
        tools::installAutopilot(*engine);
        return *tf::GameObject::find("Autopilot")->getComponent<tools::Autopilot>();
    }
};

enum class Hide { Nothing, Meshes, ViewOnTop, Wall };

// A tank straight ahead is seen; the same tank is not seen when nothing of it is drawn, when
// another view is drawn over the main one, or behind a wall.
TEST_F(AutopilotPlayTest, OnlyADrawnTankInOpenViewIsSeen)
{
    struct Case {
        Hide hide;
        bool seen;
    };
    for (const Case c : {Case{Hide::Nothing, true}, Case{Hide::Meshes, false},
                         Case{Hide::ViewOnTop, false}, Case{Hide::Wall, false}}) {
        SCOPED_TRACE(static_cast<int>(c.hide));
        play(1);
        placeEnemy({0, 0, 18});
        if (c.hide == Hide::Meshes) {
            for (tf::MeshRenderer* r : enemy().getComponentsInChildren<tf::MeshRenderer>()) {
                r->setEnabled(false);
            }
        } else if (c.hide == Hide::ViewOnTop) {
            tf::Camera& over = tf::createObject("FullScreenView").addComponent<tf::Camera>();
            over.depth = 50;
        } else if (c.hide == Hide::Wall) {
            tf::GameObject& wall = tf::createObject("Wall");
            wall.addComponent<tf::BoxCollider>(tf::Vec3(30, 20, 1));
            const tf::Transform& t = tank().transform();
            wall.transform().setPosition(t.position() + flatForward(t) * 10.0f);
            frames(2, 0.02f);
        }
        tools::AutopilotSight sight;
        sight.look(tank(), nullptr, tf::Time::time());
        const tools::KnownEnemy* e = known(sight);
        EXPECT_EQ(e != nullptr && e->inView, c.seen);
    }
}

// Off screen, the minimap's red dot is followed where the map draws it; the map shows no
// height, so a tank up on a roof is looked for at the player's own level.
TEST_F(AutopilotPlayTest, AMapDotGivesThePlaceButNotTheHeight)
{
    Level_Manger& m = play(1);
    placeEnemy({0, 15, -30});
    tools::AutopilotSight sight;
    sight.look(tank(), m.map.get(), tf::Time::time());
    const tools::KnownEnemy* e = known(sight);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->inView);
    EXPECT_TRUE(e->onMap);
    const tf::Vec3 root = enemy().parent()->transform().position();
    EXPECT_NEAR(e->position.x, root.x, 0.01f);
    EXPECT_NEAR(e->position.z, root.z, 0.01f);
    EXPECT_NEAR(e->position.y, tank().transform().position().y + 1.2f, 0.01f);
}

// Dots are told apart by what they look like: the enemies' are red dots.
TEST_F(AutopilotPlayTest, OnlyRedDotsAreEnemyMarks)
{
    struct Case {
        tf::Color colour;
        tf::MapIconShape shape;
        bool enemy;
    };
    const tf::Color red{0.9f, 0.15f, 0.1f, 1};
    for (const Case c :
         {Case{red, tf::MapIconShape::Dot, true}, Case{red, tf::MapIconShape::Arrow, false},
          Case{tf::Color::fromHex(0x4fc3f7), tf::MapIconShape::Arrow, false},
          Case{tf::Color::fromHex(0x5fd35f), tf::MapIconShape::Dot, false}}) {
        const tf::MapIcon& icon = tf::createObject("Mark").addComponent<tf::MapIcon>(c.colour,
                                                                                     c.shape);
        EXPECT_EQ(tools::AutopilotSight::isEnemyMark(icon), c.enemy);
    }
}

// A destroyed tank is left alone ("Tank destroyed" is up): no stick, no flame. The fail panel
// that follows is answered with one Restart, which plays the level again.
TEST_F(AutopilotPlayTest, ADestroyedTankIsLetGoAndTheLevelRestarted)
{
    tf::Prefs::setInt("firethrower", 2);
    Level_Manger& m = play(9);
    installAutopilot();
    run(2);
    m.callFail();
    frames(2, 0.02f);
    const tf::TankController& controller = *tank().getComponent<tf::TankController>();
    EXPECT_EQ(controller.throttle(), 0);
    EXPECT_EQ(controller.steering(), 0);
    EXPECT_FALSE(m.stopFire);
    run(1.0f);
    EXPECT_EQ(controller.throttle(), 0);

    const tf::Ref<Level_Manger> failed(&m);
    run(1.5f);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(m.AllPanels[3]->activeSelf());
    run(1.0f);
    EXPECT_FALSE(failed);
    ASSERT_TRUE(Level_Manger::instance);
    EXPECT_EQ(Level_Manger::instance->openedLevel, 9);
}

// After maxTries failures in a row the fail panel is left for the player.
TEST_F(AutopilotPlayTest, ALevelLostTooOftenStaysOnItsFailPanel)
{
    Level_Manger& m = play(9);
    installAutopilot().maxTries = 1;
    run(1);
    m.callFail();
    const tf::Ref<Level_Manger> failed(&m);
    run(8);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(m.AllPanels[3]->activeSelf());
}

// Next is tapped once, as a finger would: the panel stays up through the wait before the next
// level loads, and every further tap would start another load.
TEST_F(AutopilotPlayTest, NextIsTappedOnceAndTheNextLevelPlays)
{
    Level_Manger& m = play(1);
    installAutopilot();
    Level_Completed::instance->complete();
    run(4.2f);
    ASSERT_TRUE(m.AllPanels[2]->activeSelf());
    int taps = 0;
    m.AllPanels[2]->forEachInTree(false, [&](const tf::GameObject& o) {
        if (o.name() == "NextBtn") {
            o.getComponent<tf::Button>()->onClick.addListener([&] { ++taps; });
        }
    });
    const tf::Ref<Level_Manger> won(&m);
    run(6);
    EXPECT_FALSE(won);
    EXPECT_EQ(taps, 1);
    ASSERT_TRUE(Level_Manger::instance);
    EXPECT_EQ(Level_Manger::instance->openedLevel, 2);
}

// Paused, the controls are off the screen and the autopilot waits; resumed, it drives again.
TEST_F(AutopilotPlayTest, PauseHoldsItAndResumeLetsItDriveOn)
{
    Level_Manger& m = play(1);
    installAutopilot();
    run(2);
    m.Pause();
    frames(100, 0.02f);
    const tf::TankController& controller = *tank().getComponent<tf::TankController>();
    EXPECT_EQ(controller.throttle(), 0);
    EXPECT_EQ(controller.steering(), 0);
    m.Resume();
    bool drove = false;
    for (int i = 0; i < 200 && !drove; ++i) {
        frames(1, 0.02f);
        drove = controller.throttle() != 0 || controller.steering() != 0;
    }
    EXPECT_TRUE(drove);
}

// An enemy known from the map close behind the tank, nearer than the tank would drive up to
// it: the autopilot turns round to look rather than standing there, sees it and fires.
TEST_F(AutopilotPlayTest, AKnownEnemyCloseBehindIsTurnedToAndFought)
{
    Level_Manger& m = play(9);
    for (int slot = 2; slot <= 10; ++slot) {
        for (tf::GameObject* body :
             tf::GameObject::findGameObjectsWithTag("E" + std::to_string(slot))) {
            body->parent()->setActive(false);
        }
    }
    placeEnemy({2, 0, -8});
    tools::AutopilotSight sight;
    sight.look(tank(), m.map.get(), tf::Time::time());
    ASSERT_NE(known(sight), nullptr);
    ASSERT_FALSE(known(sight)->inView);

    installAutopilot();
    const tf::Ref<tf::GameObject> body(enemy());
    bool seen = false;
    for (int i = 0; i < 400 && !seen; ++i) {
        frames(1, 0.02f);
        sight.look(tank(), nullptr, tf::Time::time());
        seen = known(sight) && known(sight)->inView;
    }
    EXPECT_TRUE(seen);
    run(6);
    EXPECT_FALSE(body && body->activeInHierarchy());
}

// With no enemy anywhere it searches the map and keeps going: no crash, no standing still.
TEST_F(AutopilotPlayTest, WithNoEnemiesItSearchesOn)
{
    play(1);
    for (int slot = 1; slot <= 10; ++slot) {
        for (tf::GameObject* body :
             tf::GameObject::findGameObjectsWithTag("E" + std::to_string(slot))) {
            body->parent()->setActive(false);
        }
    }
    installAutopilot();
    const tf::Vec3 start = tank().transform().position();
    run(30);
    const tf::Vec3 end = tank().transform().position();
    EXPECT_GT(std::hypot(end.x - start.x, end.z - start.z), 10.0f);
    EXPECT_FALSE(Level_Manger::instance->AllPanels[2]->activeSelf());
}

} // namespace
} // namespace game::test
