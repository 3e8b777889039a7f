// The daily gift panel: one view per gift day, each with the week's strip, what the gift holds
// and its claim button.
#include <string>

#include "game/data/GameData.h"
#include "game/frontend/DailyReward.h"
#include "game/scenes/MenuBuild.h"
#include "game/scenes/MenuLook.h"
#include "game/state/GameState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game::menu {

namespace {

using hud::Place;

// What gift day d holds, in words.
std::string giftOf(int day, const GameData& game)
{
    const auto coins = [](int n) { return std::to_string(n) + " COINS"; };
    switch (day) {
    case 5:
        return coins(DailyReward::doubleHealthCoins) + "\n+ DOUBLE HEALTH";
    case 6:
        return coins(DailyReward::flamethrowerCoins) + "\n+ " +
               std::to_string(DailyReward::flamethrowerCharges) + " FLAMETHROWER CHARGES";
    case 7:
        // The size check also guards the access to tanks[3] below, which needs at least four
        // tanks. Ownership is read while the panel is built, so the wording does not follow a tank
        // bought afterwards.
        if (GameState::tankOwned(3) || game.tanks.size() < 4) {
            return coins(DailyReward::noTankGiftCoins);
        }
        return coins(DailyReward::tankGiftCoins) + "\n+ THE " + game.tanks[3].name;
    default:
        // getReward counts days from zero while this function counts from one, so day 1 asks for
        // getReward(0).
        return coins(DailyReward::getReward(day - 1));
    }
}

void weekStrip(tf::GameObject& view, int day)
{
    for (int d = 1; d <= DailyReward::lastDay; ++d) {
        // Day 4 sits in the middle: day 1 lands at -252 and day 7 at 252. Badges are 72 wide,
        // which leaves 12 between neighbours.
        const float x = (float(d) - 4) * 84;
        // Gold marks the view's own day, the play colour the days before it and dark grey the days
        // still to come. The strip depends on the view alone, not on what was really claimed.
        const tf::Color c = d == day  ? colour::gold
                            : d < day ? colour::play
                                      : tf::Color::fromHex(0x3a4756);
        tf::Image& badge = hud::image(view, "Day" + std::to_string(d),
                                      {{0.5f, 0}, {72, 56}, {x, 118}, {0.5f, 0}}, c, 14);
        badge.raycastTarget = false;
        hud::text(badge.gameObject(), "Label", {{0.5f, 0.5f}, {72, 56}}, std::to_string(d), 26);
    }
}

// Builds the whole view for one day, hidden, so the texts and colours are fixed here and showing
// another day means showing another view.
tf::GameObject& giftView(Build& b, DailyReward& reward, tf::GameObject& card, int day)
{
    tf::GameObject& view = hud::fill(card, "Reward" + std::to_string(day));
    hud::text(view, "Day", {{0.5f, 0}, {600, 36}, {0, 76}, {0.5f, 0}}, "DAY " + std::to_string(day),
              26, false);
    weekStrip(view, day);
    coinIcon(view, "GiftCoin", {0.5f, 0.5f}, 72, {-250, 52});
    tf::Text& gift = hud::text(view, "Gift", {{0.5f, 0.5f}, {460, 90}, {40, 52}},
                               giftOf(day, b.game), 28, true, tf::TextAlign::Left);
    gift.color = colour::gold;
    tf::Button& claim = hud::button(view, "ClaimButton" + std::to_string(day),
                                    {{0.5f, 1}, {280, 80}, {0, -28}, {0.5f, 1}}, colour::play,
                                    "CLAIM", 20);
    // The day is copied into the listener, so each view's button claims its own day, and a click
    // does nothing once the Ref is empty.
    claim.onClick.addListener([ref = tf::Ref<DailyReward>(reward), day] {
        if (DailyReward* r = ref.get()) {
            r->claimReward(day);
        }
    });
    view.setActive(false);
    return view;
}

} // namespace

void buildDailyReward(Build& b)
{
    // The component sits on a scene object of its own, so hiding the panel does not deactivate it.
    DailyReward& reward = b.scene.createObject("DailyReward").addComponent<DailyReward>();
    tf::GameObject& panel = hud::fill(b.canvas, "DailyRewardPanel");
    dimmer(panel);
    tf::GameObject& face = card(panel, "GiftCard", {{0.5f, 0.5f}, {760, 460}});
    hud::text(face, "Title", {{0.5f, 0}, {600, 56}, {0, 18}, {0.5f, 0}}, "DAILY GIFT", 40);
    // Views are added in day order, which puts day d at rewards[d - 1].
    for (int day = 1; day <= DailyReward::lastDay; ++day) {
        reward.rewards.emplace_back(giftView(b, reward, face, day));
    }
    tf::Button& close = hud::button(face, "GiftClose", {{1, 0}, {64, 64}, {-14, 14}, {1, 0}},
                                    colour::quiet, "X", 16);
    hud::onClick(close, reward, &DailyReward::CloseRewardPanel);
    navigable(panel, &close);
    panel.setActive(false);
    reward.dailyrewardPanel = panel;
}

} // namespace game::menu
