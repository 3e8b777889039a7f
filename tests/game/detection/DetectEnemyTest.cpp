/*
 * Checks what a detector does when a tagged collider enters, stays in or leaves its volume: it
 * paints the hull, shows a marker, cues the fire button, sets focus flags and switches the flames
 * of enemy slots. Tables of cases drive the three handlers by tag, level and flame state; the
 * separate tests cover several targets in view, broken enemies and missing objects. Much of the
 * outcome lives in statics shared by all targets. The table loops run their rows on one fixture,
 * so each pass resets statics first and destroys its target at the end.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/combat/bulletcameraeffect.h"
#include "game/detection/DetectionFixture.h"
#include "game/enemies/EnemySlotStatics.h"
#include "platform/kits/TankGun.h"

namespace game::test {
namespace {

using Flags = bulletcameraeffect;

// One entry into the volume: the tag and the game state going in, then the state the entry must
// leave behind. The highlighted field covers two effects that go together, the red hull and the
// active marker.
struct EnterCase {
    const char* name;
    std::string tag;
    bool shellInFlight;
    int level;
    bool withDirector;
    // Expected:
    bool highlighted;
    bool cued;
    bool enemyFocused;
    bool truckFocused;
    bool oiltankFocused;
    // Depends on level and director together: level 1 stops the tank with a director and leaves it
    // moving without one, and level 2 leaves it moving even with one.
    bool tankStopped;
    // A director without the objects of its lessons, whose turret hook then fails.
    bool bareDirector = false;
};

// The two E10 rows differ only in the bare director and so pin the order of steps. Both highlight,
// cue and stop the tank, but the focus flag stays false when the hook fails, so the flag has to be
// set after the hook and the other effects before it.
const std::vector<EnterCase> kEnterCases{
    {"enemy in view cues the fire button", "E1", false, 4, true, true, true, true, false, false,
     false},
    {"shell in flight: highlighted and focused, no cue", "E7", true, 4, true, true, false, true,
     false, false, false},
    {"level 1 stops the tank for the joystick lesson", "E2", false, 1, true, true, true, true,
     false, false, true},
    {"level 3 stops the tank for the turret lesson", "E10", false, 3, true, true, true, true, false,
     false, true},
    {"level 3 with a broken lesson: the failed hook ends the entry", "E10", false, 3, true, true,
     true, false, false, false, false, true},
    {"level 1 without a director leaves the tank", "E2", false, 1, false, true, true, true, false,
     false, false},
    {"level 2 leaves the tank", "E1", false, 2, true, true, true, true, false, false, false},
    {"truck: focused without cue or highlight", "Truck", false, 4, true, false, false, false, true,
     false, false},
    {"oil tank: focused without cue or highlight", "oiltank", false, 4, true, false, false, false,
     false, true, false},
    {"player body ignored", "Ptank", false, 1, true, false, false, false, false, false, false},
    {"obstacle ignored", "OB", false, 1, true, false, false, false, false, false, false},
    {"no slot 0", "E0", false, 1, true, false, false, false, false, false, false},
    {"no slot 11", "E11", false, 1, true, false, false, false, false, false, false},
};

class DetectEnemyTest : public DetectionFixture {};

// Every tag is built the same way (hull painted, collider on the tagged object), so only the
// tag decides what the detector does.
TEST_F(DetectEnemyTest, EnterByTag)
{
    for (const EnterCase& c : kEnterCases) {
        SCOPED_TRACE(c.name);
        // Comes before the level, the shell flag and the director are set up, so that the reset
        // cannot undo them. Directors of earlier rows are not destroyed by this loop, yet the row
        // without a director must not find one.
        tf::StaticReset::resetAll();
        setLevel(c.level);
        tf::TankGun::Fir = c.shellInFlight;
        if (c.withDirector) {
            director(c.bareDirector);
        }
        // The children stand in build order, Hull 0, TrackL 1 and Turret 2, which the
        // children()[2] lookup below relies on.
        Target t = enemy(c.tag);
        detect->fireBtn = *fireButton;
        // A moving body is needed to tell a tank that was stopped from one that was at rest all
        // along.
        body->setVelocity({3, 0, 6});

        detect->onTriggerEnter(*t.collider);

        EXPECT_EQ(materialOf(*t.object, "Hull").color == highlightMaterial().color, c.highlighted);
        EXPECT_EQ(t.paint->marker->activeSelf(), c.highlighted);
        EXPECT_EQ(cued(), c.cued);
        EXPECT_EQ(Flags::isEnemyFocused, c.enemyFocused);
        EXPECT_EQ(Flags::isTruckFocused, c.truckFocused);
        EXPECT_EQ(Flags::isOiltankFocuesd, c.oiltankFocused);
        EXPECT_EQ(body->velocity() == tf::Vec3(0), c.tankStopped);
        // The turret is painted otherwise and keeps its paint.
        EXPECT_EQ(materialOf(*t.object->children()[2], "TurretShell").color, kTurret);

        detect->onTriggerExit(*t.collider);
        // The button outlives the row, and an exit does not end the cue in every case: at level 2
        // an enemy leaving keeps it on. Without the rebind, the truck row after the level 2 row
        // would start cued and fail.
        addFireCue(*fireButton).rebind();
        // The target is the tagged child; its parent is the root that enemy() created, so
        // destroying the parent removes the whole tank.
        tf::destroy(*t.object->parent());
        frames(1);
    }
}

struct ExitCase {
    const char* name;
    std::string tag;
    int level;
    bool cueReset;
};

// The level matters for enemies but not in the same way for props: at level 2 an enemy leaving
// keeps the cue, while a truck or an oil tank leaving ends it.
const std::vector<ExitCase> kExitCases{
    {"enemy leaving ends the cue", "E3", 4, true},
    {"level 2 keeps the cue on", "E3", 2, false},
    {"level 1 ends the cue", "E1", 1, true},
    {"truck leaving ends the cue", "Truck", 2, true},
    {"oil tank leaving ends the cue", "oiltank", 2, true},
    {"other tags leave the cue alone", "Ptank", 4, false},
};

TEST_F(DetectEnemyTest, ExitRestoresAndResetsByTag)
{
    for (const ExitCase& c : kExitCases) {
        SCOPED_TRACE(c.name);
        tf::StaticReset::resetAll();
        setLevel(c.level);
        // Needed in every row, since the check of focusedTruck below goes through Demo::instance
        // whatever the tag.
        director();
        Target t = enemy(c.tag);
        detect->onTriggerEnter(*t.collider);
        // An enemy seen earlier leaves the cue on for the others.
        addFireCue(*fireButton).play(detectEnemy::kFireCue);

        detect->onTriggerExit(*t.collider);

        // Holds for every tag: an enemy's hull is painted back, and a hull that was never
        // highlighted still has its own colour.
        EXPECT_EQ(materialOf(*t.object, "Hull").color, kHull);
        EXPECT_FALSE(t.paint->marker->activeSelf());
        EXPECT_EQ(cued(), !c.cueReset);
        EXPECT_FALSE(Flags::isEnemyFocused);
        EXPECT_FALSE(Flags::isTruckFocused);
        EXPECT_FALSE(Flags::isOiltankFocuesd);
        EXPECT_FALSE(Demo::instance->focusedTruck);
        tf::destroy(*t.object->parent());
        frames(1);
    }
}

TEST_F(DetectEnemyTest, RestoreTakesTheLeavingEnemysMaterial)
{
    Target a = enemy("E1");
    Target b = enemy("E2");
    // Differs from the colour the hull was built with, so the checks can tell a restore from the
    // enemy's own tankmat from one that puts back the earlier hull colour.
    b.paint->tankmat.color = tf::Color::fromHex(0x884422);
    detect->onTriggerEnter(*a.collider);
    detect->onTriggerEnter(*b.collider);

    detect->onTriggerExit(*b.collider);
    EXPECT_EQ(detect->tankBaseMat.color, tf::Color::fromHex(0x884422));
    EXPECT_EQ(materialOf(*b.object, "Hull").color, tf::Color::fromHex(0x884422));
    // The other enemy is still in view and still red.
    EXPECT_EQ(materialOf(*a.object, "Hull").color, highlightMaterial().color);

    // tankBaseMat is one field for all enemies and still holds the colour of b here; it has to be
    // taken anew from a, or a would be painted 0x884422.
    detect->onTriggerExit(*a.collider);
    EXPECT_EQ(detect->tankBaseMat.color, kHull);
    EXPECT_EQ(materialOf(*a.object, "Hull").color, kHull);
}

// The flags are single bools: the first to leave clears them for all.
TEST_F(DetectEnemyTest, FirstToLeaveClearsTheFocus)
{
    Demo& demo = director();
    Target e1 = enemy("E1");
    Target e5 = enemy("E5");
    detect->onTriggerEnter(*e1.collider);
    detect->onTriggerEnter(*e5.collider);
    detect->onTriggerExit(*e1.collider);
    EXPECT_FALSE(Flags::isEnemyFocused);

    Target t1 = prop("Truck");
    Target t2 = prop("Truck");
    detect->onTriggerEnter(*t1.collider);
    detect->onTriggerEnter(*t2.collider);
    // The latest truck to enter replaces the one before. The exit of t1 then empties the reference
    // although it points to t2, which is still in view.
    EXPECT_EQ(demo.focusedTruck.get(), t2.object);
    detect->onTriggerExit(*t1.collider);
    EXPECT_FALSE(demo.focusedTruck);
    EXPECT_FALSE(Flags::isTruckFocused);
}

// Truck and cab both carry the tag and sit under an untagged level object. Entering by the cab
// must therefore climb past the cab but stop below Level06.
TEST_F(DetectEnemyTest, FocusedTruckIsTheOutermostTruckObject)
{
    Demo& demo = director();
    tf::GameObject& level = tf::createObject("Level06");
    tf::GameObject& truck = level.addChild("Truck");
    truck.setTag("Truck");
    tf::GameObject& cab = truck.addChild("CabCollider");
    cab.setTag("Truck");
    tf::Collider& cabCollider = cab.addComponent<tf::BoxCollider>(tf::Vec3(2));
    tf::Collider& bodyCollider = truck.addComponent<tf::BoxCollider>(tf::Vec3(2));

    detect->onTriggerEnter(cabCollider);
    EXPECT_EQ(demo.focusedTruck.get(), &truck);
    detect->onTriggerEnter(bodyCollider);
    EXPECT_EQ(demo.focusedTruck.get(), &truck);
}

// A failing step ends the handling silently: no cue and no focus on entry; on exit the cue and
// the focus stay.
TEST_F(DetectEnemyTest, BrokenEnemyEndsTheHandlingSilently)
{
    Target bare = enemy("E4", false);
    detect->onTriggerEnter(*bare.collider);
    EXPECT_FALSE(cued());
    EXPECT_FALSE(Flags::isEnemyFocused);

    Target broken = enemy("E6");
    tf::GameObject& noRenderer = broken.object->addChild("Decal");
    // Placed second in the list, so the hull is already red when the painting reaches the object
    // without a renderer; the cue and the focus come later and are not reached.
    broken.paint->tankMesh.insert(broken.paint->tankMesh.begin() + 1, noRenderer);
    detect->onTriggerEnter(*broken.collider);
    EXPECT_EQ(materialOf(*broken.object, "Hull").color, highlightMaterial().color);
    EXPECT_FALSE(cued());
    EXPECT_FALSE(Flags::isEnemyFocused);

    // A sound enemy turns the cue and the focus on, so that the failing exit of the broken one has
    // something it could wrongly clear.
    Target good = enemy("E7");
    detect->onTriggerEnter(*good.collider);
    ASSERT_TRUE(cued());
    detect->onTriggerExit(*broken.collider);
    EXPECT_TRUE(cued());
    EXPECT_TRUE(Flags::isEnemyFocused);
}

TEST_F(DetectEnemyTest, FindsTheFireButtonByName)
{
    detect->fireBtn = {};
    Target t = enemy("E2");
    detect->onTriggerEnter(*t.collider);
    EXPECT_EQ(detect->fireBtn.get(), fireButton);
    EXPECT_TRUE(cued());
}

// A lesson may hide the button; the director still holds it.
TEST_F(DetectEnemyTest, FindsAHiddenFireButtonThroughTheDirector)
{
    detect->fireBtn = {};
    fireButton->setActive(false);
    director().fireBtn = *fireButton;
    Target t = enemy("E2");
    detect->onTriggerEnter(*t.collider);
    EXPECT_EQ(detect->fireBtn.get(), fireButton);
    EXPECT_TRUE(cued());
    // A failed step would end the entry without focus, so this shows that the lookup of the hidden
    // button let it run through.
    EXPECT_TRUE(bulletcameraeffect::isEnemyFocused);
}

struct StayCase {
    const char* name;
    std::string tag;
    // True means the flame is held, despite the name: with it, a stay of E1 turns {2} into {1}.
    bool stopFire;
    std::vector<int> burningBefore;
    // Listed in ascending slot order, because burning() collects them that way and the vectors are
    // compared element by element.
    std::vector<int> burningAfter;
};

// Slots 1 and 2 are tied together, so a stay in one also writes the flag of the other. Slots 3, 5
// and 10 change only their own: releasing 10 turns {2, 10} into {2}.
const std::vector<StayCase> kStayCases{
    {"slot 1 burns and puts slot 2 out", "E1", true, {2}, {1}},
    {"slot 2 burns and puts slot 1 out", "E2", true, {1}, {2}},
    {"slot 1 released puts both out", "E1", false, {1, 2}, {}},
    {"slot 3 burns beside slot 1", "E3", true, {1}, {1, 3}},
    {"slot 10 released goes out alone", "E10", false, {2, 10}, {2}},
    {"slot 5 burns beside 1 and 2", "E5", true, {1, 2}, {1, 2, 5}},
    {"trucks take no flame", "Truck", true, {1}, {1}},
    {"player body ignored", "Ptank", false, {1}, {1}},
};

std::vector<int> burning()
{
    std::vector<int> out;
    for (int slot = 1; slot <= kEnemySlotCount; ++slot) {
        if (*enemySlotFields(slot).flame) {
            out.push_back(slot);
        }
    }
    return out;
}

TEST_F(DetectEnemyTest, StayFollowsTheFlamethrower)
{
    // One controller serves all rows, as the loop resets only the slot statics.
    Level_Manger& m = controller();
    for (const StayCase& c : kStayCases) {
        SCOPED_TRACE(c.name);
        resetEnemySlotStatics();
        for (int slot : c.burningBefore) {
            *enemySlotFields(slot).flame = true;
        }
        m.stopFire = c.stopFire;
        Target t = enemy(c.tag);
        detect->onTriggerStay(*t.collider);
        EXPECT_EQ(burning(), c.burningAfter);
        tf::destroy(*t.object->parent());
        frames(1);
    }
}

TEST_F(DetectEnemyTest, FlameOutlastsTheExitUntilAStaySeesItReleased)
{
    Level_Manger& m = controller();
    m.stopFire = true;
    Target t = enemy("E5");
    detect->onTriggerStay(*t.collider);
    detect->onTriggerExit(*t.collider);
    EXPECT_TRUE(EnemySlotStatics<5>::isE5Flame);

    m.stopFire = false;
    detect->onTriggerEnter(*t.collider);
    detect->onTriggerStay(*t.collider);
    EXPECT_FALSE(EnemySlotStatics<5>::isE5Flame);
}

TEST_F(DetectEnemyTest, NoControllerNoFlameChange)
{
    // Slot 2 burns beforehand so that either kind of change would show: a stay of E1 would give
    // {1} with the flame held and an empty list with it released.
    EnemySlotStatics<2>::isE2Flame = true;
    Target t = enemy("E1");
    detect->onTriggerStay(*t.collider);
    EXPECT_EQ(burning(), std::vector<int>{2});
}

} // namespace
} // namespace game::test
