// The garage: paging through the tanks, buying and choosing one, and the flag chooser.
#include <string>

#include "game/frontend/FlagMaterial.h"
#include "game/frontend/MainManager.h"
#include "game/frontend/MenuTweens.h"
#include "game/services/Ads_Manager.h"
#include "game/state/GameState.h"
#include "game/state/StateKeys.h"
#include "platform/core/EngineLog.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Hides the whole list before showing one entry. An index outside the list throws at the last
// step, when everything is already hidden.
void showOnly(const std::vector<tf::Ref<tf::GameObject>>& objects, std::size_t shown)
{
    for (const tf::Ref<tf::GameObject>& o : objects) {
        setShown(o, false);
    }
    setShown(objects.at(shown), true);
}

} // namespace

// Gives the index of the chosen tank, from 0. With no choice stored, or one that fits no tank in
// the list, it is the first tank.
int MainManager::storedTankIndex() const
{
    const int last = int(tanks.size()) - 1;
    return GameState::hasTank() ? GameState::intIn(keys::tank, 0, last, 0) : 0;
}

void MainManager::openGarage()
{
    tankIndex = 0;
    playButtnClickSound();
    tf::guarded([&] {
        setShown(mainPanel, false);
        setShown(tankPanel, true);
        setShown(mainCamera, true);
        setShown(garage, true);
        setTankSpecs();
        setTankUI();
        setTank();
        setNavigationButton();
    });
    promote(PromotionSpot::Stop);
}

void MainManager::openTankPanel()
{
    openGarage();
}

void MainManager::openTankPanelPlay()
{
    openGarage();
}

// Has no guarded block of its own; closeTankSelection calls it inside one.
void MainManager::hideGarage()
{
    setShown(tankPanel, false);
    setShown(mainCamera, false);
    setShown(garage, false);
}

void MainManager::closeTankSelection()
{
    playButtnClickSound();
    tf::guarded([&] {
        hideGarage();
        setShown(mainPanel, true);
    });
    promote(PromotionSpot::Main);
}

// Pages one tank on and stops at the last: with four tanks, index 3 stays 3. Paging changes only
// tankIndex and the display; the choice is stored by selectTank.
void MainManager::nextTank()
{
    playButtnClickSound();
    tf::guarded([&] {
        if (tankIndex < int(tanks.size()) - 1) {
            ++tankIndex;
        }
        setTankTextures();
        setTankSpecs();
        setTankUI();
        setNavigationButton();
    });
}

void MainManager::previousTank()
{
    playButtnClickSound();
    tf::guarded([&] {
        if (tankIndex > 0) {
            --tankIndex;
        }
        setTankTextures();
        setTankSpecs();
        setTankUI();
        setNavigationButton();
    });
}

void MainManager::setTankSpecs()
{
    tf::guarded([&] {
        showOnly(tankSpecs, std::size_t(tankIndex));
        restartTween(tankSpecs.at(std::size_t(tankIndex)));
    });
}

// Offers either the select button or the buy button with the price. Ownership is counted from 1
// and prices from 0, so tankIndex 2 asks for tank 3 and reads tankPrice[2].
void MainManager::setTankUI()
{
    tf::guarded([&] {
        const bool owned = GameState::tankOwned(tankIndex + 1);
        setShown(selectBtn, owned);
        setShown(buyBtn, !owned);
        setShown(priceInfo, !owned);
        if (!owned) {
            priceTxt->text = std::to_string(tankPrice.at(std::size_t(tankIndex))) + " COINS";
        }
    });
}

// Puts tankIndex back to the stored choice, which drops any paging that was not confirmed. Code
// that depends on the final index, such as setNavigationButton, has to run after it.
void MainManager::setTank()
{
    tf::guarded([&] {
        for (const tf::Ref<tf::GameObject>& t : tanks) {
            setShown(t, false);
        }
        tankIndex = storedTankIndex();
        setShown(tanks.at(std::size_t(tankIndex)), true);
    });
}

void MainManager::setTankTextures()
{
    // Swaps the visible tank model for the one at tankIndex; no texture is touched.
    tf::guarded([&] { showOnly(tanks, std::size_t(tankIndex)); });
}

void MainManager::setNavigationButton()
{
    tf::guarded([&] {
        // Both arrows are shown first and then hidden at the ends, so a list with one tank ends up
        // with neither.
        setShown(nextTankbtn, true);
        setShown(previousTankBtn, true);
        if (tankIndex == int(tanks.size()) - 1) {
            setShown(nextTankbtn, false);
        }
        if (tankIndex == 0) {
            setShown(previousTankBtn, false);
        }
    });
}

void MainManager::selectTank()
{
    tf::guarded([&] {
        GameState::setTank(tankIndex);
        // Also plays the click sound, which is why selectTank does not play one itself.
        closeTankSelection();
        // closeTankSelection has just shown the main panel, so it must be hidden again before the
        // mode choice appears. For the same reason the ModeChoice spot is reported last, after the
        // Main spot reported by that call.
        setShown(mainPanel, false);
        setShown(modePanelArcade, true);
        setShown(modeDummyArcadePanel, true);
        for (const tf::Ref<tf::GameObject>& o : modeAnimatedArcade) {
            restartTween(o);
        }
    });
    promote(PromotionSpot::ModeChoice);
}

void MainManager::buyTank()
{
    playButtnClickSound();
    tf::guarded([&] {
        const int price = tankPrice.at(std::size_t(tankIndex));
        // Read from the store and not from currentCoins, because a claimed daily gift adds to the
        // store without changing that field.
        const int balance = GameState::coins();
        // An exact balance is enough: 3000 coins buy a tank priced at 3000 and leave 0.
        if (balance >= price) {
            // The coins and the tank they bought reach the store together.
            GameState::atomically([&] {
                GameState::setCoins(balance - price);
                GameState::setTankOwned(tankIndex + 1);
            });
            currentCoins = balance - price;
            coinsTxt->text = std::to_string(currentCoins);
            // The tank now counts as owned, so this swaps the buy button for the select button.
            // Buying does not choose the tank; the player still has to select it.
            setTankUI();
        } else if (!coinsWarning->activeSelf()) {
            setShown(coinsWarning, true);
        }
    });
}

void MainManager::closeCoinsWarning()
{
    tf::guarded([&] { setShown(coinsWarning, false); });
}

void MainManager::openFlagPanel()
{
    playButtnClickSound();
    tf::guarded([&] {
        setShown(flagPanel, true);
        // The tank panel itself stays shown; only the garage and its camera make way, and
        // closeFlagPanel brings them back.
        setShown(garage, false);
        setShown(mainCamera, false);
        checkFlagStats();
    });
}

void MainManager::closeFlagPanel()
{
    playButtnClickSound();
    tf::guarded([&] {
        setShown(garage, true);
        setShown(mainCamera, true);
        setShown(flagPanel, false);
    });
}

void MainManager::checkFlagStats()
{
    tf::guarded([&] {
        if (GameState::hasSelectedFlag()) {
            // Flags are stored from 1 while the lists start at 0, so flag 3 uses entry 2 of
            // currentFlag and flagTexture. A stored number beyond the list reads as flag 1.
            const int f = GameState::intIn(keys::flag, 1, int(currentFlag.size()), 1);
            showOnly(currentFlag, std::size_t(f - 1));
            FlagMaterial::setMainTexture(flagTexture.at(std::size_t(f - 1)));
        } else {
            setShown(currentFlag.at(0), true);
            FlagMaterial::setMainTexture(flagTexture.at(0));
        }
        for (std::size_t i = 0; i < flagLocks.size(); ++i) {
            // Locks, unlike the stored choice, are counted from 0. They are only ever hidden here,
            // so an unlocked flag stays open.
            if (GameState::flagUnlocked(int(i))) {
                setShown(flagLocks[i], false);
            }
        }
    });
}

// Takes the flag's number from 1, as it is stored, and paints the picture into the material shared
// by all tanks.
void MainManager::selectFlag(int FlagNumber)
{
    playButtnClickSound();
    tf::guarded([&] {
        GameState::setSelectedFlag(FlagNumber);
        showOnly(currentFlag, std::size_t(FlagNumber - 1));
        FlagMaterial::setMainTexture(flagTexture.at(std::size_t(FlagNumber - 1)));
    });
}

void MainManager::flagClicked(int index)
{
    isFlagReward = true;
    // Kept before the video is asked for, because rewardflag takes no argument and reads the flag
    // to unlock from here. Without an Ads_Manager the touch unlocks nothing.
    selectedFlag = index;
    if (Ads_Manager* ads = Ads_Manager::Instance.get()) {
        ads->ShowRewardedVideoAd();
    }
}

void MainManager::rewardflag()
{
    tf::guarded([&] {
        // The lookup comes first, so an index outside the lock list throws before anything is
        // stored. Unlocking does not choose the flag; that is left to selectFlag.
        setShown(flagLocks.at(std::size_t(selectedFlag)), false);
        GameState::setFlagUnlocked(selectedFlag);
    });
}

} // namespace game
