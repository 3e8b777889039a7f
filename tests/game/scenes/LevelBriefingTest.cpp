/*
 * Checks the sentence levelIntro builds from a level's number and its counts of enemies, trucks
 * and oil tanks, then the LevelIntro object in a running scene. The first test needs no scene,
 * just a LevelData with lists of the right length. The second plays level 2 twice, once untouched
 * and once with the HUD panel switched off for a while, and follows the intro from hidden to shown
 * to gone.
 */
#include <gtest/gtest.h>

#include "game/data/LevelData.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "game/scenes/LevelBriefing.h"
#include "platform/core/GameObject.h"

namespace game {
namespace {

struct IntroCase {
    int enemies;
    int trucks;
    int oilTanks;
    const char* expected;
};

// One of a kind is named without a number, more are counted in words, and a kind with none is left
// out: 3, 1, 1 gives three parts joined by a comma and "and". With nothing to destroy, the colon
// goes too.
const IntroCase intros[] = {
    {1, 0, 0, "LEVEL 4: destroy the tank"},
    {2, 0, 0, "LEVEL 4: destroy the two tanks"},
    {1, 2, 0, "LEVEL 4: destroy the tank and the two trucks"},
    {3, 1, 1, "LEVEL 4: destroy the three tanks, the truck and the oil tank"},
    {0, 0, 0, "LEVEL 4"},
};

TEST(LevelBriefing, TheIntroSaysWhatTheLevelAsks)
{
    for (const IntroCase& c : intros) {
        LevelData level;
        level.number = 4;
        level.enemies.resize(static_cast<std::size_t>(c.enemies));
        level.trucks.resize(static_cast<std::size_t>(c.trucks));
        level.oilTanks.resize(static_cast<std::size_t>(c.oilTanks));
        EXPECT_EQ(levelIntro(level), c.expected);
    }
}

// The intro shows after the loading card for its few seconds; one cut short by the HUD going
// away (here as under the bullet camera's ride after an early shot) does not come back.
class LevelBriefingScene : public test::GamePlaySceneFixture {};

TEST_F(LevelBriefingScene, TheIntroShowsOnceAndNotAgainAfterTheHudWasHidden)
{
    for (const bool interrupted : {false, true}) {
        SCOPED_TRACE(interrupted ? "interrupted" : "left alone");
        Level_Manger& m = open(2);
        // Found while still inactive, so the lookup has to reach hidden objects as well.
        const tf::Ref<tf::GameObject> intro(tf::test::findAnyObject("LevelIntro"));
        ASSERT_TRUE(intro);
        EXPECT_FALSE(intro->activeSelf()) << "under the loading card";
        run(1.5f, 0.02f);
        EXPECT_TRUE(intro->activeSelf());
        if (interrupted) {
            m.AllPanels.at(0)->setActive(false);
            run(0.5f, 0.02f);
            m.AllPanels.at(0)->setActive(true);
        }
        frames(2, 0.02f);
        // Left alone, the intro is about 1.54 s into the run and still up; interrupted, it must
        // stay hidden though its panel is back.
        EXPECT_EQ(intro->activeInHierarchy(), !interrupted);
        run(4, 0.02f);
        EXPECT_FALSE(intro->activeInHierarchy());
    }
}

} // namespace
} // namespace game
