#pragma once

#include <array>
#include <vector>

#include "game/state/PlayDate.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// The daily gift of the main menu. Each menu visit is compared with the previous one: a
// return after one whole day offers the gift "Day" names (and moves "Day" on), a longer
// absence starts the cycle again at gift 1, and a shorter one offers nothing. The player
// claims the gift with its view's button; closing the panel forfeits it.
class DailyReward final : public tf::Component {
public:
    DailyReward() = default;

    static constexpr std::array<int, 4> coinTable{500, 750, 1000, 1500};
    static constexpr int lastDay = 7;
    static constexpr int doubleHealthCoins = 2000;
    static constexpr int flamethrowerCoins = 2500;
    static constexpr int flamethrowerCharges = 25;
    static constexpr int tankGiftCoins = 2000;
    static constexpr int noTankGiftCoins = 5000;

    tf::Ref<tf::GameObject> dailyrewardPanel;
    // Gift view of day d at d - 1, days 1 to 7.
    std::vector<tf::Ref<tf::GameObject>> rewards;

    static int getReward(int index);

    void start() override;
    // The check a menu visit at now makes.
    void visit(PlayInstant now);

    void giveGift(int day);
    void claimReward(int day);
    void CloseRewardPanel();
};

} // namespace game
