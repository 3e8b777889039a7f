/*
 * Follows the player from the main panel through garage, mode choice, mode list and level pages to
 * the loading of the battle scene. Progress is written first with completed() or completedUpTo(),
 * then toModes() loads the menu, which works out locks, flare and current level from it. Levels
 * count from one and modes from zero: modes 0 to 2 hold ten levels each, mode 3 holds 31 to 50,
 * and the arcade starts at 51. Touching a mode stores its current level in "OpenedLevel", and
 * touching an open level or the play button starts the loading screen.
 */
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "game/frontend/MenuFixture.h"
#include "platform/anim/Tween.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

class LevelSelectTest : public MenuFixture {
protected:
    static void completed(std::initializer_list<int> levels)
    {
        for (int n : levels) {
            GameState::setLevelCompleted(n);
        }
    }
    // Both ends are included, so completedUpTo(10) marks levels 1 to 10. With last below first
    // nothing is written.
    static void completedUpTo(int last, int first = 1)
    {
        for (int n = first; n <= last; ++n) {
            GameState::setLevelCompleted(n);
        }
    }

    // Opens the menu and walks to the campaign modes through the garage.
    MainManager& toModes()
    {
        // Each call loads the menu again, so progress must be stored before it. The route passes
        // the garage's SelectButton, which needs the displayed tank to be owned.
        visitedToday();
        MainManager& m = open();
        EXPECT_TRUE(tap("PlayButton"));
        EXPECT_TRUE(tap("SelectButton"));
        EXPECT_TRUE(tap("CampaignButton"));
        return m;
    }

    // The one level button whose highlight plays, or 0.
    static int highlighted(const MainManager& m)
    {
        int found = 0;
        for (std::size_t i = 0; i < m.levelbtns.size(); ++i) {
            // Asks the tween rather than the button's visibility, so a highlight on a hidden page
            // counts too. Every level button must carry a Tween, as the component is used without
            // a null check.
            if (m.levelbtns[i]->getComponent<tf::Tween>()->isPlaying()) {
                EXPECT_EQ(found, 0) << "a second highlight at level " << i + 1;
                found = int(i) + 1;
            }
        }
        return found;
    }

    // The index of the mode whose flare is shown, or -1 when there is none.
    static int flare(const MainManager& m)
    {
        int found = -1;
        for (std::size_t k = 0; k < m.modeFlare.size(); ++k) {
            if (m.modeFlare[k]->activeSelf()) {
                EXPECT_EQ(found, -1) << "two flares";
                found = int(k);
            }
        }
        return found;
    }
};

TEST_F(LevelSelectTest, AFreshPlayerHasOnlyTheFirstModeAndStartsAtLevelOne)
{
    MainManager& m = toModes();
    EXPECT_EQ(flare(m), 0);
    // Mode 0 has no lock, so entry k belongs to mode k + 1.
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(m.modeLocks[std::size_t(k)]->activeSelf()) << "mode " << k + 1;
    }
    ASSERT_TRUE(tap("ModeButton0"));
    EXPECT_TRUE(shown("LevelPanel"));
    EXPECT_TRUE(shown("LevelPage0"));
    EXPECT_EQ(m.levelTitle->text, "LEVEL 1");
    EXPECT_EQ(m.levelDescription->text, m.levelDescriptions[0]);
    EXPECT_EQ(tf::Prefs::getInt("OpenedLevel"), 1);
    EXPECT_EQ(highlighted(m), 1);
}

TEST_F(LevelSelectTest, ALockedModeOnlyRecordsTheTouch)
{
    MainManager& m = toModes();
    // The tap itself succeeds: a locked mode's button still takes the touch and sets selectedMode,
    // but the panel stays.
    ASSERT_TRUE(tap("ModeButton2"));
    EXPECT_EQ(m.selectedMode, 2);
    EXPECT_TRUE(shown("ModePanel"));
    EXPECT_FALSE(shown("LevelPanel"));
}

TEST_F(LevelSelectTest, ModesOpenWithTheirLastLevelsAndTheNewestGetsTheFlare)
{
    struct Case {
        int completedUpTo;
        int locksShown; // of modes 1, 2, 3
        int flare;
    };
    // Levels 10, 20 and 30 are the keys to modes 1, 2 and 3. With 9 done all three locks show and
    // the flare stays on mode 0; with 10 done one lock goes and the flare moves to mode 1.
    const Case cases[] = {{9, 3, 0}, {10, 2, 1}, {20, 1, 2}, {30, 0, 3}};
    for (const Case& c : cases) {
        // An empty store for each case, so that its result rests on its own levels alone.
        tf::Prefs::installInMemory();
        completedUpTo(c.completedUpTo);
        MainManager& m = toModes();
        int locks = 0;
        for (const tf::Ref<tf::GameObject>& lock : m.modeLocks) {
            locks += lock->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(locks, c.locksShown) << c.completedUpTo;
        EXPECT_EQ(flare(m), c.flare) << c.completedUpTo;
    }
    // The flare follows the mode's opening level alone, not levels in between.
    tf::Prefs::installInMemory();
    // Level 10 is missing here as well, yet the flare lands on mode 2 because level 20 is done.
    completed({20});
    EXPECT_EQ(flare(toModes()), 2);
}

TEST_F(LevelSelectTest, OpeningAModeTitlesItsCurrentLevel)
{
    completedUpTo(10);
    MainManager& m = toModes();
    ASSERT_TRUE(tap("ModeButton1"));
    // Levels 1 to 10 are done, so the first one left is 11, which is also the first of mode 1.
    EXPECT_EQ(m.levelTitle->text, "LEVEL 11");
    EXPECT_EQ(tf::Prefs::getInt("OpenedLevel"), 11);
    EXPECT_EQ(highlighted(m), 11);
}

TEST_F(LevelSelectTest, ModeThreeWithLevels31To45DonePicksLevel46OnItsLastPage)
{
    completedUpTo(45);
    MainManager& m = toModes();
    ASSERT_TRUE(tap("ModeButton3"));
    EXPECT_EQ(m.levelTitle->text, "LEVEL 46");
    EXPECT_EQ(tf::Prefs::getInt("OpenedLevel"), 46);
    // The highlight already plays on button 46 although its page is hidden; the mode opens on its
    // first page, LevelPage3, and one step forward reveals the button.
    EXPECT_EQ(highlighted(m), 46);
    EXPECT_TRUE(shown("LevelPage3"));
    EXPECT_FALSE(shown("LevelButton46")) << "level 46 sits on the last page";
    ASSERT_TRUE(tap("NextLevelPage"));
    EXPECT_TRUE(shown("LevelButton46"));
    EXPECT_FALSE(shown("LevelPage3"));
    ASSERT_TRUE(tap("PreviousLevelPage"));
    EXPECT_TRUE(shown("LevelPage3"));
}

TEST_F(LevelSelectTest, AFinishedModeHighlightsPastItsEnd)
{
    // All of mode 0: the index is 10, the first button of mode 1, on a hidden page.
    completedUpTo(10);
    MainManager& m = toModes();
    ASSERT_TRUE(tap("ModeButton0"));
    EXPECT_EQ(highlighted(m), 11);
    EXPECT_FALSE(shown("LevelButton11"));
    // The title stops at the mode's last level while the highlight runs one past it: 10 against
    // 11.
    EXPECT_EQ(m.levelTitle->text, "LEVEL 10");
    // All of mode 3: index 50 names no button.
    tf::Prefs::installInMemory();
    completedUpTo(50);
    MainManager& all = toModes();
    ASSERT_TRUE(tap("ModeButton3"));
    EXPECT_EQ(highlighted(all), 0);
    EXPECT_EQ(all.levelTitle->text, "LEVEL 50");
}

TEST_F(LevelSelectTest, ALockedLevelShowsItselfAndAnOpenOneLoadsAtOnce)
{
    completed({1, 2});
    MainManager& m = toModes();
    ASSERT_TRUE(tap("ModeButton0"));
    // Level 1 has no lock, so entry i belongs to level i + 2: entry 2 is level 4 and entry 1 is
    // level 3. With levels 1 and 2 done, level 3 is the next to play.
    EXPECT_TRUE(m.levelLocks[2]->activeSelf()) << "level 4 stays locked";
    EXPECT_FALSE(m.levelLocks[1]->activeSelf()) << "level 3 is open";
    // A locked level can still be touched. It changes title and description and hides the play
    // button, but neither loads nor stores anything.
    ASSERT_TRUE(tap("LevelButton5"));
    EXPECT_EQ(m.levelTitle->text, "LEVEL 5");
    EXPECT_EQ(m.levelDescription->text, m.levelDescriptions[4]);
    EXPECT_FALSE(shown("LevelPlayButton"));
    EXPECT_FALSE(shown("LoadingCanvas"));
    EXPECT_EQ(tf::Prefs::getInt("OpenedLevel"), 3) << "what opening the mode stored stays";
    // An open level needs no press of the play button: the touch stores the level and brings up
    // the loading screen.
    ASSERT_TRUE(tap("LevelButton2"));
    EXPECT_EQ(tf::Prefs::getInt("OpenedLevel"), 2);
    EXPECT_TRUE(shown("LoadingCanvas"));
}

TEST_F(LevelSelectTest, TheLoadingScreenHoldsAtLeastFourPointThreeSecondsThenOpensTheLevel)
{
    completed({1});
    toModes();
    ASSERT_TRUE(tap("ModeButton0"));
    ASSERT_TRUE(tap("LevelPlayButton"));
    EXPECT_TRUE(shown("LoadingCanvas"));
    EXPECT_FALSE(shown("Coins"));
    EXPECT_FALSE(shown("LevelPanel"));
    // Engine time, which advances with the frames run below, not the wall clock.
    const double start = tf::Time::timeAsDouble();
    // Ends when the battle scene becomes active. The limit of 10 seconds turns a load that never
    // finishes into a failed check instead of an endless loop.
    while (tf::SceneManager::getActiveScene().buildIndex() == kMenuSceneIndex &&
           tf::Time::timeAsDouble() - start < 10) {
        frames(1, 0.02f);
        // The menu is gone once the level is in.
        const MainManager* menu = MainManager::instance.get();
        // The sync flag may rise only after 4.0 seconds; the scene itself must not change before
        // 4.3. The millisecond of slack absorbs rounding in the summed frame times.
        if (menu && menu->sync) {
            EXPECT_GE(tf::Time::timeAsDouble() - start, 4.0 - 1e-3);
        }
    }
    EXPECT_EQ(tf::SceneManager::getActiveScene().buildIndex(), kGamePlaySceneIndex);
    EXPECT_GE(tf::Time::timeAsDouble() - start, 4.3 - 1e-3);
    // The upper bound leaves 0.2 seconds, ten frames of 0.02, for the change of scene.
    EXPECT_LT(tf::Time::timeAsDouble() - start, 4.5);
    EXPECT_EQ(tf::Prefs::getInt("OpenedLevel"), 2);
}

TEST_F(LevelSelectTest, TheArcadeIsOpenToAFreshPlayerAndStartsAtWave51)
{
    completedUpTo(7);
    // A leftover level from an earlier arcade run, which must be replaced by 51 instead of being
    // continued.
    tf::Prefs::setInt("OpenedLevel", 64);
    visitedToday();
    open();
    ASSERT_TRUE(tap("PlayButton"));
    ASSERT_TRUE(tap("SelectButton"));
    ASSERT_TRUE(tap("ArcadeButton"));
    EXPECT_EQ(tf::Prefs::getInt("OpenedLevel"), 51);
    EXPECT_TRUE(shown("LoadingCanvas"));
    EXPECT_FALSE(shown("ModePanelArcade"));
    // Slightly longer than the 4.3 seconds the loading screen holds.
    run(4.5f);
    EXPECT_EQ(tf::SceneManager::getActiveScene().buildIndex(), kGamePlaySceneIndex);
}

TEST_F(LevelSelectTest, EachBackButtonReturnsOneStep)
{
    // Level 10 opens mode 1, without which the first tap below would not reach the level panel.
    completedUpTo(10);
    toModes();
    ASSERT_TRUE(tap("ModeButton1"));
    ASSERT_TRUE(tap("LevelBack"));
    EXPECT_TRUE(shown("ModePanel"));
    ASSERT_TRUE(tap("ModeBack"));
    EXPECT_TRUE(shown("ModePanelArcade"));
    ASSERT_TRUE(tap("ModeArcadeBack"));
    EXPECT_TRUE(shown("TankPanel"));
    EXPECT_TRUE(shown("Garage"));
    ASSERT_TRUE(tap("GarageBack"));
    EXPECT_TRUE(shown("MainPanel"));
    EXPECT_FALSE(shown("Garage"));
}

TEST_F(LevelSelectTest, ReturningFromABattleShowsWhatItEarned)
{
    visitedToday();
    open();
    // What a won level 10 writes before it loads the menu again.
    tf::Prefs::setInt("Coins", 500);
    completedUpTo(10);
    // A second load over the first, as coins and locks are read again when the menu is built anew.
    MainManager& m = toModes();
    EXPECT_EQ(m.coinsTxt->text, "500");
    EXPECT_FALSE(m.modeLocks[0]->activeSelf());
    // Entry 9 is level 9 + 2 = 11.
    EXPECT_FALSE(m.levelLocks[9]->activeSelf()) << "level 11 is open";
}

} // namespace
} // namespace game::test
