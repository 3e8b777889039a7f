/*
 * Runs the daily gift from the menu's start to the claim. start hands the current time to visit,
 * which compares it with the stored play date, moves the stored day on and shows one gift view;
 * claimReward later pays that gift out. Offering and paying are separate steps: visit stores only
 * the date and the day, while coins and goods are stored only on a claim.
 */
#include "game/frontend/DailyReward.h"

#include <climits>
#include <string>

#include "game/frontend/MainManager.h"
#include "game/state/GameState.h"
#include "game/state/StateKeys.h"
#include "game/state/StoredValueNotice.h"
#include "platform/core/EngineLog.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// One more than the last gift day: a stored 8 means gift 7 has been offered, so the next one-day
// return starts again at gift 1.
constexpr int kDaysInCycle = 8;

// "Day" as the check uses it: a count below 1 can name no gift and starts the cycle at 1.
int storedDay()
{
    // There is no upper limit here, because visit turns a count of 8 or more into a new cycle.
    return tf::Prefs::hasKey(keys::day) ? GameState::intIn(keys::day, 1, INT_MAX, 1) : 1;
}

// Whole days since the stored visit; an unreadable one counts as a visit just now.
int daysSinceLastVisit(PlayInstant now)
{
    if (const std::optional<PlayInstant> last = GameState::playDate()) {
        return PlayDate::wholeDaysBetween(*last, now);
    }
    StoredValueNotice::report(keys::playDate, "\"" + tf::Prefs::getString(keys::playDate) + "\"",
                              "the time of this visit");
    return 0;
}

void grant(int day)
{
    if (day <= 4) {
        GameState::addCoins(DailyReward::getReward(day - 1));
    } else if (day == 5) {
        GameState::addCoins(DailyReward::doubleHealthCoins);
        if (!GameState::doubleHealth()) {
            GameState::setDoubleHealth();
        }
    } else if (day == 6) {
        GameState::addCoins(DailyReward::flamethrowerCoins);
        // With dummyfire already set, day 6 pays the coins alone, so a later cycle does not put
        // the charges back to 25.
        if (!GameState::dummyfire()) {
            GameState::setFirethrower(DailyReward::flamethrowerCharges);
            GameState::setDummyfire();
        }
    } else if (!GameState::tankOwned(3)) {
        GameState::addCoins(DailyReward::tankGiftCoins);
        GameState::setTankOwned(4);
    } else {
        GameState::addCoins(DailyReward::noTankGiftCoins);
    }
}

} // namespace

int DailyReward::getReward(int index)
{
    return coinTable.at(std::size_t(index));
}

void DailyReward::start()
{
    visit(PlayDate::now());
}

void DailyReward::visit(PlayInstant now)
{
    tf::guarded([&] {
        if (!GameState::hasPlayDate()) {
            GameState::setPlayDate(now);
            GameState::setDay(1);
            giveGift(1);
            // The general check below now finds day 2 and the date of this very visit, so d is 0
            // and no second gift follows.
            GameState::setDay(2);
        }
        const int a = storedDay();
        const int d = daysSinceLastVisit(now);
        if (d == 1) {
            if (a < kDaysInCycle) {
                GameState::setDay(a + 1);
                giveGift(a);
            } else {
                GameState::setDay(1);
                giveGift(1);
            }
        } else if (d >= 2) {
            GameState::setDay(1);
            giveGift(1);
        }
        // The date moves on with or without a gift, so days are counted from the last visit and
        // not from the last gift.
        GameState::setPlayDate(now);
    });
}

void DailyReward::giveGift(int day)
{
    tf::guarded([&] {
        dailyrewardPanel->setActive(true);
        for (const tf::Ref<tf::GameObject>& view : rewards) {
            view->setActive(false);
        }
        rewards.at(std::size_t(day - 1))->setActive(true);
    });
}

void DailyReward::claimReward(int day)
{
    if (day < 1 || day > lastDay) {
        return;
    }
    // The coins and the goods of a gift reach the store together.
    tf::guarded([&] { GameState::atomically([&] { grant(day); }); });
    tf::guarded(
        [&] { MainManager::instance->coinsTxt->text = std::to_string(GameState::coins()); });
    tf::guarded([&] { dailyrewardPanel->setActive(false); });
}

void DailyReward::CloseRewardPanel()
{
    tf::guarded([&] { dailyrewardPanel->setActive(false); });
}

} // namespace game
