// Mode and level choice: the locks, the mode highlight, the level panel and the level load.
#include <array>
#include <string>

#include "game/frontend/MainManager.h"
#include "game/frontend/MenuTweens.h"
#include "game/state/GameState.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr const char* kLevelSceneName = "GamePlay";
// Entry k is the last level before mode k, so mode 1 starts at level 11. As an index into lists
// that start at 0, the same number points at the mode's first level.
constexpr std::array<int, 6> kModeBoundaries{0, 10, 20, 30, 40, 50};
// The last campaign mode runs over two pages up to the campaign's end.
constexpr int kLastMode = 3;
// Second page of the last mode; its first page is 3, the same number as the mode.
constexpr std::size_t kLastPage = 4;

// Gives the last level of a mode: 10, 20 and 30 for modes 0 to 2. Mode 3 skips the boundary at 40
// and ends at 50.
int modeEnd(int mode)
{
    return mode == kLastMode ? MainManager::levelUnlockCondition(5)
                             : MainManager::levelUnlockCondition(mode + 1);
}

std::string levelTitleOf(int n)
{
    return "LEVEL " + std::to_string(n);
}

} // namespace

// Gives the level that must be completed to open a mode, 0 for the first. An index outside 0 to 5
// throws.
int MainManager::levelUnlockCondition(int index)
{
    return kModeBoundaries.at(std::size_t(index));
}

void MainManager::unlockLevels()
{
    tf::guarded([&] {
        for (int n = 1; n <= totalLevels - 10; ++n) {
            // A completed level n opens the one after it, so lock entry 0 goes when level 1 is
            // done. The size test lets the loop run past the end of a shorter lock list.
            if (GameState::levelCompleted(n) && std::size_t(n - 1) < levelLocks.size()) {
                setShown(levelLocks[std::size_t(n - 1)], false);
            }
        }
        for (int k = 0; k < 3; ++k) {
            // Completing level 10, 20 or 30 opens mode 1, 2 or 3, whose locks are entries 0, 1 and
            // 2.
            if (GameState::levelCompleted(levelUnlockCondition(k + 1))) {
                setShown(modeLocks.at(std::size_t(k)), false);
            }
        }
        setModeFlare();
    });
}

void MainManager::setModeFlare()
{
    tf::guarded([&] {
        for (const tf::Ref<tf::GameObject>& flare : modeFlare) {
            setShown(flare, false);
        }
        // Searches from the highest mode down so that the newest open one is lit: with level 20
        // done but not 30, flare 2 shows. The return leaves the block before the fallback to flare
        // 0.
        for (int k = 3; k >= 1; --k) {
            if (GameState::levelCompleted(levelUnlockCondition(k))) {
                setShown(modeFlare.at(std::size_t(k)), true);
                return;
            }
        }
        setShown(modeFlare.at(0), true);
    });
}

void MainManager::openModePanel()
{
    playButtnClickSound();
    tf::guarded([&] {
        setShown(modePanelArcade, false);
        setShown(modePanel, true);
        setShown(modeDummyPanel, true);
        for (const tf::Ref<tf::GameObject>& o : modeAnimated) {
            restartTween(o);
        }
    });
    promote(PromotionSpot::CampaignModes);
}

void MainManager::closeModePanel()
{
    playButtnClickSound();
    tf::guarded([&] {
        setShown(modePanel, false);
        setShown(modePanelArcade, true);
    });
    promote(PromotionSpot::ModeChoice);
}

// Leads back to the garage, not to the main panel, since the mode choice is entered from
// selectTank.
void MainManager::closeModePanelArcade()
{
    playButtnClickSound();
    tf::guarded([&] {
        setShown(mainCamera, true);
        setShown(garage, true);
        setShown(modePanelArcade, false);
        setShown(tankPanel, true);
    });
    promote(PromotionSpot::Main);
}

void MainManager::selectMode(int modeIndex)
{
    playButtnClickSound();
    selectedMode = modeIndex;
    // The first mode is open from the start. The others need level 10, 20 or 30, the same numbers
    // as in kModeBoundaries, so the two must change together. A touch on a locked mode is still
    // kept in selectedMode but opens nothing.
    if (modeIndex == 0 ||
        (modeIndex >= 1 && modeIndex <= 3 && GameState::levelCompleted(10 * modeIndex))) {
        activateLevelPanel(modeIndex);
    }
}

void MainManager::activateLevelPanel(int index)
{
    tf::guarded([&] {
        setShown(modePanel, false);
        setShown(levelPanel, true);
        setShown(levelPlaybtn, true);
        for (const tf::Ref<tf::GameObject>& page : levelSubPanel) {
            setShown(page, false);
        }
        // A mode opens on the page with its own number; page 4 is reached only through
        // nextLevelPanel.
        setShown(levelSubPanel.at(std::size_t(index)), true);
        // Also stores a level to open, so the play button works before the player touches any
        // level.
        setLevelInfo(index);
        activeCurrentLevelAnim(index);
    });
    promote(PromotionSpot::Levels);
}

void MainManager::setLevelInfo(int index)
{
    tf::guarded([&] {
        const int lo = levelUnlockCondition(index);
        // Starts at the mode's last level and walks down to the first one whose predecessor is
        // completed. In mode 1 with levels up to 13 done, n goes from 20 down to 14. In a finished
        // mode it stays on the last level.
        int n = modeEnd(index);
        // Level0 is never written, so the first mode's search ends on level 1.
        while (n > lo && !GameState::levelCompleted(n - 1)) {
            --n;
        }
        if (n <= lo) {
            n = 1;
        }
        levelDescription->text = levelDescriptions.at(std::size_t(n - 1));
        levelTitle->text = levelTitleOf(n);
        // playLevel takes no level itself; the loading screen reads this stored number for its
        // title.
        GameState::setOpenedLevel(n);
    });
}

// Holds the tweens of all the mode's buttons and then starts one, at the first level not yet done.
// It counts completed levels, which works because they open in order: with 11 to 13 done in mode
// 1, a is 3 and index 10 + 3 belongs to level 14.
void MainManager::activeCurrentLevelAnim(int mode)
{
    tf::guarded([&] {
        a = 0;
        const int first = levelUnlockCondition(mode);
        const int end = modeEnd(mode);
        for (int i = first; i < end; ++i) {
            if (GameState::levelCompleted(i + 1)) {
                ++a;
            }
            holdTween(levelbtns.at(std::size_t(i)));
        }
        // In the last mode with everything done the index is 30 + 20 = 50, past the end of a list
        // of 50 buttons, and no tween is started.
        if (std::size_t(first + a) < levelbtns.size()) {
            restartTween(levelbtns[std::size_t(first + a)]);
        }
    });
}

void MainManager::nextLevelPanel()
{
    tf::guarded([&] {
        setShown(levelSubPanel.at(kLastPage), true);
        setShown(levelSubPanel.at(kLastPage - 1), false);
        // The mode does not change with the page, so the same button is animated again, whichever
        // of the two pages it is on.
        activeCurrentLevelAnim(kLastMode);
    });
}

void MainManager::previousLevelPanel()
{
    tf::guarded([&] {
        setShown(levelSubPanel.at(kLastPage), false);
        setShown(levelSubPanel.at(kLastPage - 1), true);
        activeCurrentLevelAnim(kLastMode);
    });
}

void MainManager::closeLevelPanel()
{
    playButtnClickSound();
    tf::guarded([&] {
        setShown(levelPanel, false);
        setShown(modePanel, true);
    });
    promote(PromotionSpot::CampaignModes);
}

void MainManager::selectLevel(int levelNumber)
{
    playButtnClickSound();
    tf::guarded([&] {
        // Arcade waves have no lock and load at once. The return also keeps their numbers away
        // from the descriptions, which are looked up by level.
        if (levelNumber > campaignLevels) {
            GameState::setOpenedLevel(levelNumber);
            playLevel();
            return;
        }
        // Level 12 opens once level 11 is completed; level 1 has no predecessor and is always
        // open.
        const bool open = levelNumber == 1 || GameState::levelCompleted(levelNumber - 1);
        if (open) {
            setShown(levelPlaybtn, true);
            GameState::setOpenedLevel(levelNumber);
            playLevel();
        } else {
            // A locked level can still be read about: its title and description are shown below,
            // but the play button goes and the stored level stays as it was.
            setShown(levelPlaybtn, false);
        }
        levelTitle->text = levelTitleOf(levelNumber);
        levelDescription->text = levelDescriptions.at(std::size_t(levelNumber - 1));
    });
}

void MainManager::playLevel()
{
    // Once the loading screen is up, a second touch starts no second load.
    if (loadingLevel_) {
        return;
    }
    // Set before the sequence starts and not cleared afterwards, so one menu controller starts one
    // load.
    loadingLevel_ = true;
    tf::guarded([&] { startSequence(loadingSequence()); });
    promote(PromotionSpot::Stop);
}

void MainManager::loading()
{
    tf::guarded([&] {
        setShown(modePanelArcade, false);
        setShown(garage, false);
        setShown(tanks.at(std::size_t(tankIndex)), false);
        setShown(loadingCanvas, true);
        setShown(loadingCamera, true);
        setShown(mainCamera, false);
    });
}

// Runs the loading screen over many frames: hide the menu, show the screen, fill the bar for 4
// seconds, then load the battle scene and switch to it. The setup is split into separate guarded
// blocks.
tf::Sequence MainManager::loadingSequence()
{
    tf::guarded([&] {
        setShown(levelPanel, false);
        setShown(garage, false);
        setShown(tanks.at(std::size_t(tankIndex)), false);
    });
    tf::guarded([&] {
        setShown(loadingCanvas, true);
        loadingCanvas->getComponent<tf::Animator>()->setEnabled(true);
    });
    tf::guarded([&] {
        // The level was stored by selectLevel or setLevelInfo before playLevel ran. Waves are
        // counted from the end of the campaign, so 51 reads as wave 1.
        const int level = GameState::openedLevel();
        loadingTitle->text = level > campaignLevels
                                 ? "ARCADE WAVE " + std::to_string(level - campaignLevels)
                                 : levelTitleOf(level);
    });
    tf::guarded([&] {
        setShown(loadingCamera, true);
        setShown(mainCamera, false);
        setShown(coins, false);
    });
    const double begun = tf::Time::timeAsDouble();
    const auto showBar = [&](float share) {
        // The bar is optional; without one the sequence runs just the same.
        if (tf::Image* bar = loadingBar.get()) {
            bar->setFillAmount(share);
        }
    };
    // The small margin keeps a rounding error in the clock from costing one more frame.
    while (tf::Time::timeAsDouble() - begun < loadingWait - 1e-6) {
        // The bar stops at 0.9 during the wait: after 2 of the 4 seconds it stands at 0.45.
        showBar(heldLoadProgress * float(tf::Time::timeAsDouble() - begun) / loadingWait);
        co_await tf::nextFrame();
    }
    sync = tf::SceneManager::loadSceneAsync(kLevelSceneName);
    // Keeps the loaded scene from taking over by itself. Progress is then held at 0.9, so the loop
    // below must wait for that value; waiting for 1 would not end.
    sync->allowSceneActivation = false;
    while (sync->progress < heldLoadProgress) {
        co_await tf::nextFrame();
    }
    showBar(heldLoadProgress);
    // Leaves the bar at 0.9 for another 0.3 seconds before it is filled and the new scene is let
    // in.
    co_await tf::seconds(activationWait);
    showBar(1);
    sync->allowSceneActivation = true;
}

} // namespace game
