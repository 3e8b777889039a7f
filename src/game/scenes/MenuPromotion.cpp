#include <algorithm>
#include <string>

#include "game/frontend/MainManager.h"
#include "game/scenes/MenuBuild.h"
#include "game/scenes/PromotionCards.h"
#include "game/services/CustomAds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace game::menu {

namespace {

using Spot = MainManager::PromotionSpot;

constexpr tf::Vec2 kCardSize{260, 150};
// The first list stands at the lower right, a panel's second list at the lower left, both
// above the panels' bottom rows of buttons.
const hud::Place kFirstSlot{{1, 1}, kCardSize, {-20, -110}, {1, 1}};
const hud::Place kSecondSlot{{0, 1}, kCardSize, {20, -110}, {0, 1}};
// The mode and level panels keep their lower right corner free.
const hud::Place kCornerSlot{{1, 1}, kCardSize, {-20, -20}, {1, 1}};
// The settings card reaches down to the bottom row: flatter cards in the corners beside Back.
constexpr tf::Vec2 kFlatCardSize{260, 110};
const hud::Place kFlatFirstSlot{{1, 1}, kFlatCardSize, {-20, -20}, {1, 1}};
const hud::Place kFlatSecondSlot{{0, 1}, kFlatCardSize, {20, -20}, {0, 1}};

CustomAds::PictureList pictures(CustomAds& ads, const tf::Ref<tf::GameObject>& panel,
                                const std::string& name, const hud::Place& place)
{
    if (!panel) {
        return {};
    }
    tf::GameObject& slot = hud::node(*panel, name, place);
    return buildPromotionPictures(slot, place.size, ads);
}

// A panel's second list starts half way round, so the two slots never show the same game.
CustomAds::PictureList halfWayRound(CustomAds::PictureList list)
{
    std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() / 2),
                list.end());
    return list;
}

void runLists(CustomAds& ads, const CustomAds::PictureList& first,
              const CustomAds::PictureList* second = nullptr)
{
    ads.switchAds(first);
    if (second) {
        ads.switchAds1(*second);
    }
}

void promoteAt(CustomAds& ads, MainManager::PromotionSpot spot)
{
    switch (spot) {
    case Spot::Main:
        runLists(ads, ads.mainAds);
        break;
    case Spot::Quit:
        runLists(ads, ads.quitAds1, &ads.quitAds2);
        break;
    case Spot::Settings:
        runLists(ads, ads.settingAds1, &ads.settingAds2);
        break;
    case Spot::Rate:
        runLists(ads, ads.rateus1ads, &ads.rateus2ads);
        break;
    case Spot::ModeChoice:
        runLists(ads, ads.Mode1ads);
        break;
    case Spot::CampaignModes:
        runLists(ads, ads.Mode2ads);
        break;
    case Spot::Levels:
        runLists(ads, ads.levelAds);
        break;
    case Spot::Stop:
        ads.stopSwitchingAds();
        break;
    }
}

} // namespace

void buildPromotion(Build& b)
{
    CustomAds& ads = b.scene.createObject("CustomAds").addComponent<CustomAds>();
    MainManager& m = b.m;
    ads.mainAds = pictures(ads, m.mainPanel, "MainAds", kFirstSlot);
    ads.quitAds1 = pictures(ads, m.quitPanel, "QuitAds1", kFirstSlot);
    ads.quitAds2 = halfWayRound(pictures(ads, m.quitPanel, "QuitAds2", kSecondSlot));
    ads.settingAds1 = pictures(ads, m.settingPanel, "SettingAds1", kFlatFirstSlot);
    ads.settingAds2 = halfWayRound(pictures(ads, m.settingPanel, "SettingAds2", kFlatSecondSlot));
    ads.rateus1ads = pictures(ads, m.ratePanel, "RateAds1", kFirstSlot);
    ads.rateus2ads = halfWayRound(pictures(ads, m.ratePanel, "RateAds2", kSecondSlot));
    ads.Mode1ads = pictures(ads, m.modePanelArcade, "ModeAds1", kCornerSlot);
    ads.Mode2ads = pictures(ads, m.modePanel, "ModeAds2", kCornerSlot);
    ads.levelAds = pictures(ads, m.levelPanel, "LevelAds", kCornerSlot);
    m.onPromotionSpot = [ref = tf::Ref<CustomAds>(ads)](MainManager::PromotionSpot spot) {
        if (CustomAds* live = ref.get()) {
            promoteAt(*live, spot);
        }
    };
}

} // namespace game::menu
