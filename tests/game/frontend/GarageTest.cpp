#include <string>

#include <gtest/gtest.h>

#include "game/frontend/FlagMaterial.h"
#include "game/frontend/MenuFixture.h"
#include "game/services/Ads_Manager.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

class GarageTest : public MenuFixture {
protected:
    // The visit is recorded before the load because a daily gift would otherwise cover the button
    // tapped here. The tap is checked with EXPECT since gtest's ASSERT macros return without a
    // value and cannot be used in a function that returns one.
    MainManager& garage()
    {
        visitedToday();
        MainManager& m = open();
        EXPECT_TRUE(tap("GarageButton"));
        return m;
    }

    // The index of the one model or card shown, -1 for none.
    static int shownIndex(const std::vector<tf::Ref<tf::GameObject>>& objects)
    {
        // Reads each object's own active flag, so a hidden parent panel does not change the
        // answer. A second active object fails the test, and the later index is then the one
        // returned.
        int found = -1;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i]->activeSelf()) {
                EXPECT_EQ(found, -1) << "two shown";
                found = int(i);
            }
        }
        return found;
    }
};

TEST_F(GarageTest, AStoredTankShowsItsModelWhileTheCardsStartAtTheFirstTank)
{
    // Index 2 is the third tank, so its ownership key is "T3".
    tf::Prefs::setInt("Tank", 2);
    tf::Prefs::setInt("T1", 1);
    tf::Prefs::setInt("T3", 1);
    MainManager& m = garage();
    EXPECT_TRUE(shown("TankPanel"));
    EXPECT_TRUE(shown("GarageCamera"));
    EXPECT_FALSE(shown("MainPanel"));
    EXPECT_EQ(m.tankIndex, 2);
    EXPECT_EQ(shownIndex(m.tanks), 2);
    EXPECT_EQ(shownIndex(m.tankSpecs), 0);
    EXPECT_TRUE(shown("SelectButton")) << "the select state is the first tank's";
    EXPECT_TRUE(shown("PreviousTankButton"));
    EXPECT_TRUE(shown("NextTankButton"));
    // From stored index 2 the step leads to 3, and from here model and card agree. "T4" was not
    // written, so this tank is offered for sale.
    ASSERT_TRUE(tap("NextTankButton"));
    EXPECT_EQ(shownIndex(m.tanks), 3);
    EXPECT_EQ(shownIndex(m.tankSpecs), 3);
    EXPECT_EQ(m.priceTxt->text, std::to_string(battleData()->tanks[3].price) + " COINS");
    EXPECT_TRUE(shown("BuyButton"));
    EXPECT_FALSE(shown("SelectButton"));
}

TEST_F(GarageTest, PagingStopsAtBothEndsOfTheTankList)
{
    MainManager& m = garage();
    // With n tanks the indices run from 0 to n - 1, so n - 1 taps cross the whole list.
    const int last = int(battleData()->tanks.size()) - 1;
    EXPECT_FALSE(shown("PreviousTankButton"));
    for (int i = 0; i < last; ++i) {
        ASSERT_TRUE(tap("NextTankButton"));
    }
    EXPECT_EQ(m.tankIndex, last);
    EXPECT_FALSE(shown("NextTankButton"));
    // Called directly because the button is hidden at this end and a tap could not reach it.
    m.nextTank();
    EXPECT_EQ(m.tankIndex, last) << "forward from the last tank keeps the index";
    EXPECT_EQ(shownIndex(m.tanks), last);
    EXPECT_FALSE(shown("NextTankButton"));
    for (int i = 0; i < last; ++i) {
        ASSERT_TRUE(tap("PreviousTankButton"));
    }
    m.previousTank();
    EXPECT_EQ(m.tankIndex, 0);
    EXPECT_FALSE(shown("PreviousTankButton"));
}

TEST_F(GarageTest, BuyingAtTheExactBalanceLeavesNothingAndOwnsButDoesNotChoose)
{
    const int price = battleData()->tanks[1].price;
    // Exactly the price, the lowest balance that still buys.
    tf::Prefs::setInt("Coins", price);
    MainManager& m = garage();
    ASSERT_TRUE(tap("NextTankButton"));
    ASSERT_TRUE(tap("BuyButton"));
    EXPECT_EQ(tf::Prefs::getInt("Coins"), 0);
    // The purchase has to reach three places: the stored balance, the manager's own count and the
    // text on screen.
    EXPECT_EQ(m.currentCoins, 0);
    EXPECT_EQ(m.coinsTxt->text, "0");
    EXPECT_EQ(tf::Prefs::getInt("T2"), 1);
    EXPECT_EQ(tf::Prefs::getInt("Tank"), 0) << "bought, not yet chosen";
    EXPECT_TRUE(shown("SelectButton"));
    EXPECT_FALSE(shown("BuyButton"));
    ASSERT_TRUE(tap("SelectButton"));
    EXPECT_EQ(tf::Prefs::getInt("Tank"), 1);
    EXPECT_TRUE(shown("ModePanelArcade"));
    EXPECT_FALSE(shown("Garage"));
    EXPECT_FALSE(shown("MainPanel"));
}

TEST_F(GarageTest, TooFewCoinsShowTheWarningAndChangeNothing)
{
    const int price = battleData()->tanks[1].price;
    // One coin below the price, the closest balance that must be refused.
    tf::Prefs::setInt("Coins", price - 1);
    garage();
    ASSERT_TRUE(tap("NextTankButton"));
    ASSERT_TRUE(tap("BuyButton"));
    EXPECT_TRUE(shown("CoinsWarning"));
    EXPECT_EQ(tf::Prefs::getInt("Coins"), price - 1);
    // Stricter than comparing the value, as even a stored 0 would fail here.
    EXPECT_FALSE(tf::Prefs::hasKey("T2"));
    ASSERT_TRUE(tap("WarningOk"));
    EXPECT_FALSE(shown("CoinsWarning"));
    // A gift claimed meanwhile counts: the balance is read when buying.
    tf::Prefs::setInt("Coins", price);
    // The refusal left the garage on the same tank, so no paging is needed before trying again.
    ASSERT_TRUE(tap("BuyButton"));
    EXPECT_EQ(tf::Prefs::getInt("T2"), 1);
}

TEST_F(GarageTest, TheFlagChooserMarksTheChosenFlagAndPaintsTheSharedMaterial)
{
    MainManager& m = garage();
    ASSERT_TRUE(tap("FlagsButton"));
    EXPECT_TRUE(shown("FlagPanel"));
    EXPECT_FALSE(shown("Garage"));
    EXPECT_TRUE(m.currentFlag[0]->activeSelf()) << "without a stored flag the first is marked";
    EXPECT_EQ(FlagMaterial::mainTexture(), m.flagTexture[0]);
    // Button and stored value count from one, the arrays from zero: flag 3 marks currentFlag[2]
    // and paints flagTexture[2].
    ASSERT_TRUE(tap("Flag3"));
    EXPECT_EQ(tf::Prefs::getInt("flag"), 3);
    EXPECT_FALSE(m.currentFlag[0]->activeSelf());
    EXPECT_TRUE(m.currentFlag[2]->activeSelf());
    EXPECT_EQ(FlagMaterial::mainTexture(), m.flagTexture[2]);
    EXPECT_EQ(FlagMaterial::sharedTexture()->pixels(), m.flagTexture[2]->pixels());
    EXPECT_FALSE(tap("Flag5")) << "a locked flag's button is under its lock";
    ASSERT_TRUE(tap("FlagBack"));
    EXPECT_TRUE(shown("Garage"));
    EXPECT_FALSE(shown("FlagPanel"));
}

// An ad service whose video is always watched to the end.
class WatchedToTheEnd : public Ads_Manager {
public:
    // The reward arrives before this call returns, so the menu must have set isFlagReward and
    // selectedFlag before it asks for the video. Without that flag the video grants nothing.
    void ShowRewardedVideoAd() override
    {
        MainManager* menu = MainManager::instance.get();
        if (menu && menu->isFlagReward) {
            menu->rewardflag();
        }
    }
};

TEST_F(GarageTest, AFlagVideoWatchedToTheEndOpensThatOneLockForGood)
{
    tf::createObject("Ads").addComponent<WatchedToTheEnd>();
    MainManager& m = garage();
    ASSERT_TRUE(tap("FlagsButton"));
    // Lock 1 covers flag 6, the number the "flag" check below looks for. Its neighbour, lock 0, is
    // checked too, so that opening every lock at once would fail.
    ASSERT_TRUE(tap("FlagLock1"));
    EXPECT_TRUE(m.isFlagReward);
    EXPECT_EQ(m.selectedFlag, 1);
    EXPECT_EQ(tf::Prefs::getInt("UnlockedFlag1"), 1);
    EXPECT_FALSE(m.flagLocks[1]->activeSelf());
    EXPECT_TRUE(m.flagLocks[0]->activeSelf());
    EXPECT_NE(tf::Prefs::getInt("flag"), 6) << "the opened flag is not chosen by itself";
    open(); // the app again: the lock stays open
    // The menu was loaded anew, so the manager is fetched again rather than read through m.
    MainManager& again = *MainManager::instance;
    again.openFlagPanel();
    EXPECT_FALSE(again.flagLocks[1]->activeSelf());
    EXPECT_TRUE(again.flagLocks[0]->activeSelf());
}

TEST_F(GarageTest, WithoutAnAdServiceALockedFlagOnlyRecordsTheRequest)
{
    MainManager& m = garage();
    // A precondition: a service present here could grant the reward and open the lock.
    ASSERT_FALSE(Ads_Manager::Instance);
    ASSERT_TRUE(tap("FlagsButton"));
    ASSERT_TRUE(tap("FlagLock0"));
    EXPECT_TRUE(m.isFlagReward);
    EXPECT_EQ(m.selectedFlag, 0);
    EXPECT_TRUE(m.flagLocks[0]->activeSelf());
    EXPECT_FALSE(tf::Prefs::hasKey("UnlockedFlag0"));
}

} // namespace
} // namespace game::test
