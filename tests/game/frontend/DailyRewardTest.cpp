/*
 * Checks which daily gift a menu visit offers and what claiming it grants. visit() compares the
 * instant it is given with the play date in GameState, picks a gift from the stored day count,
 * then stores the new date and count. The tests pass in their own instants, so no real time has to
 * go by. The claim tests skip visit() and open the panel with giveGift(), which has to come before
 * claimReward().
 */
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/frontend/DailyReward.h"
#include "game/frontend/MenuFixture.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

using std::chrono::hours;

class DailyRewardTest : public MenuFixture {
protected:
    // Today's visit is stored before the menu opens, and the panel is closed afterwards, so every
    // test starts with no gift on show and calls visit() or giveGift() itself.
    DailyRewardTest()
    {
        visitedToday();
        open();
        reward = tf::findObjectOfType<DailyReward>().get();
        reward->CloseRewardPanel();
    }

    // The gift day shown, 0 for none.
    int offered() const
    {
        // The panel decides first: a reward object may still be active inside a closed panel, and
        // that is no offer.
        if (!reward->dailyrewardPanel->activeSelf()) {
            return 0;
        }
        int shownDay = 0;
        for (std::size_t d = 0; d < reward->rewards.size(); ++d) {
            if (reward->rewards[d]->activeSelf()) {
                // Fails if a second reward is active, since only one gift may be on show at a
                // time.
                EXPECT_EQ(shownDay, 0);
                shownDay = int(d) + 1;
            }
        }
        return shownDay;
    }

    // A menu visit `later` after the stored one.
    int visitAfter(hours later, int day)
    {
        // Far enough back that the later visits in the table still lie in the past. The panel is
        // closed before the visit, or a gift left from the case before would count as offered.
        const PlayInstant before = PlayDate::now() - hours(1000);
        GameState::setPlayDate(before);
        GameState::setDay(day);
        reward->CloseRewardPanel();
        reward->visit(before + later);
        return offered();
    }

    DailyReward* reward = nullptr;
};

TEST_F(DailyRewardTest, TheFirstVisitEverOffersGiftOne)
{
    // Replaces the store the constructor wrote to, so that no earlier visit is on record.
    tf::Prefs::installInMemory();
    const PlayInstant now = PlayDate::now();
    reward->visit(now);
    EXPECT_EQ(offered(), 1);
    EXPECT_EQ(GameState::day(), 2);
    EXPECT_EQ(GameState::playDate(), now);
    reward->claimReward(1);
    EXPECT_EQ(GameState::coins(), 500);
    EXPECT_FALSE(reward->dailyrewardPanel->activeSelf());
}

TEST_F(DailyRewardTest, WholeDaysSinceTheLastVisitPickTheGift)
{
    struct Case {
        int hoursLater;
        int day;
        int gift; // 0: none
        int dayAfter;
    };
    // Hours count as whole days. 20 h is 0 days: no gift, and the day stays. 30 h and 47 h are 1
    // day: the stored day's gift, and the count goes up by one. 48 h is 2 days: gift 1, with the
    // count set to 1. Day 7 leaves 8 behind, and the next visit in time turns that into gift 1.
    const Case cases[] = {
        {30, 3, 3, 4}, {20, 3, 0, 3},  {47, 1, 1, 2},  {48, 5, 1, 1}, {50, 4, 1, 1},
        {30, 8, 1, 1}, {30, 7, 7, 8},  {30, 99, 1, 1}, // a count past the cycle starts it again
        {-5, 3, 0, 3}, {-30, 3, 0, 3},                 // the clock set back
    };
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.hoursLater) + " h, Day " + std::to_string(c.day);
        EXPECT_EQ(visitAfter(hours(c.hoursLater), c.day), c.gift) << at;
        EXPECT_EQ(GameState::day(), c.dayAfter) << at;
    }
}

TEST_F(DailyRewardTest, VisitsEveryTwentyHoursNeverGiveAGift)
{
    PlayInstant t = PlayDate::now() - hours(400);
    GameState::setPlayDate(t);
    GameState::setDay(2);
    // 200 hours pass in all, but each visit is measured from the one before, so the gap is 20 h
    // every time and never makes a whole day.
    for (int i = 0; i < 10; ++i) {
        t += hours(20);
        reward->visit(t);
        EXPECT_EQ(offered(), 0) << i;
    }
    EXPECT_EQ(GameState::playDate(), t) << "each visit moves the reference on";
}

TEST_F(DailyRewardTest, AfterARestartGiftOneComesTwice)
{
    const PlayInstant t = PlayDate::now() - hours(100);
    GameState::setPlayDate(t);
    GameState::setDay(4);
    // 50 h is too late, so gift 1 is offered and the day is stored as 1, not 2. The visit at 80 h
    // comes 30 h after that one, in time, and so offers the gift of day 1 again before the count
    // reaches 2.
    reward->visit(t + hours(50));
    EXPECT_EQ(offered(), 1);
    EXPECT_EQ(GameState::day(), 1);
    reward->CloseRewardPanel();
    reward->visit(t + hours(80));
    EXPECT_EQ(offered(), 1);
    EXPECT_EQ(GameState::day(), 2);
}

TEST_F(DailyRewardTest, TheClockSetBackGivesNothingAndTakesTheEarlierTime)
{
    const PlayInstant t = PlayDate::now();
    GameState::setPlayDate(t);
    reward->visit(t - hours(72));
    EXPECT_EQ(offered(), 0);
    EXPECT_EQ(GameState::playDate(), t - hours(72));
}

TEST_F(DailyRewardTest, DaysFiveSixAndSevenGrantTheirGoodsOnce)
{
    struct Case {
        const char* name;
        std::function<void()> before;
        int day;
        int coins;
        std::function<void()> check;
    };
    // Day 6 sets the charges to 25, so 7 becomes 25 and not 32, and it leaves them alone once
    // dummyfire is set. Day 7 depends on tank 3: without it the gift is tank 4 and 2000 coins,
    // with it 5000 coins and no tank.
    const std::vector<Case> cases = {
        {"double health", [] {}, 5, 2000, [] { EXPECT_TRUE(GameState::doubleHealth()); }},
        {"double health again", [] { GameState::setDoubleHealth(); }, 5, 2000,
         [] { EXPECT_TRUE(GameState::doubleHealth()); }},
        {"charges set to 25", [] { GameState::setFirethrower(7); }, 6, 2500,
         [] {
             EXPECT_EQ(GameState::firethrower(), 25);
             EXPECT_TRUE(GameState::dummyfire());
         }},
        {"charges only once",
         [] {
             GameState::setFirethrower(3);
             GameState::setDummyfire();
         },
         6, 2500, [] { EXPECT_EQ(GameState::firethrower(), 3); }},
        {"tank 4 without tank 3", [] {}, 7, 2000, [] { EXPECT_TRUE(GameState::tankOwned(4)); }},
        {"tank 4 owned already", [] { GameState::setTankOwned(4); }, 7, 2000,
         [] { EXPECT_TRUE(GameState::tankOwned(4)); }},
        {"tank 3 owned", [] { GameState::setTankOwned(3); }, 7, 5000,
         [] { EXPECT_FALSE(GameState::tankOwned(4)); }},
    };
    for (const Case& c : cases) {
        // A new store for each case, or goods granted in one case would change the outcome of the
        // next.
        tf::Prefs::installInMemory();
        GameState::setCoins(100);
        c.before();
        reward->giveGift(c.day);
        reward->claimReward(c.day);
        EXPECT_EQ(GameState::coins(), 100 + c.coins) << c.name;
        c.check();
        EXPECT_FALSE(reward->dailyrewardPanel->activeSelf()) << c.name;
    }
}

TEST_F(DailyRewardTest, AClaimShowsTheStoredTotalAndAnUnknownDayDoesNothing)
{
    GameState::setCoins(1200);
    ASSERT_TRUE(tap("GarageButton")); // the balance on show in the garage
    reward->giveGift(4);
    reward->claimReward(4);
    // 1200 stored plus 1500 for day 4. The label is filled from the stored total, as currentCoins
    // stays at 0.
    EXPECT_EQ(MainManager::instance->coinsTxt->text, "2700");
    EXPECT_EQ(MainManager::instance->currentCoins, 0) << "the menu's own count is not changed";
    reward->giveGift(3);
    // There is no gift 9: no coins are added and the panel stays open, so the gift of day 3 is
    // still on show.
    reward->claimReward(9);
    EXPECT_EQ(GameState::coins(), 2700);
    EXPECT_TRUE(reward->dailyrewardPanel->activeSelf());
    ASSERT_TRUE(tap("GiftClose"));
    EXPECT_FALSE(reward->dailyrewardPanel->activeSelf());
    EXPECT_EQ(GameState::coins(), 2700) << "closing forfeits the gift";
}

} // namespace
} // namespace game::test
