#include <string>

#include <gtest/gtest.h>

#include "game/frontend/MenuFixture.h"
#include "game/services/CustomAds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game::test {
namespace {

using MenuPromotionTest = MenuFixture;
using List = CustomAds::PictureList CustomAds::*;

// Index of the one picture of list that is shown, or -1.
int shownPicture(const CustomAds::PictureList& list)
{
    int shown = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->activeSelf()) {
            if (shown != -1) {
                return -2;
            }
            shown = static_cast<int>(i);
        }
    }
    return shown;
}

// Each panel change turns the lists the menu's table gives it, on both channels where the
// panel has two, and the garage and the level start stop the turning.
TEST_F(MenuPromotionTest, EachPanelTurnsItsOwnListsAndTheGarageStopsThem)
{
    visitedToday();
    MainManager& m = open();
    ASSERT_TRUE(CustomAds::instance);
    CustomAds& ads = *CustomAds::instance;
    ASSERT_GE(ads.mainAds.size(), 2u) << "the shipped promotions have cards";
    tf::Time::setTimeScale(0);
    const struct {
        void (*step)(MainManager&);
        List first;
        List second; // null: channel 1 stays stopped
    } walk[] = {
        {[](MainManager& mm) { mm.startSubMethod(); }, &CustomAds::mainAds, nullptr},
        {[](MainManager& mm) { mm.openQuitPanel(); }, &CustomAds::quitAds1, &CustomAds::quitAds2},
        {[](MainManager& mm) { mm.closeQuitPanel(); }, &CustomAds::mainAds, nullptr},
        {[](MainManager& mm) { mm.openSettingPanel(); }, &CustomAds::settingAds1,
         &CustomAds::settingAds2},
        {[](MainManager& mm) { mm.closeSetting(); }, &CustomAds::mainAds, nullptr},
        {[](MainManager& mm) { mm.enableRatePanel(); }, &CustomAds::rateus1ads,
         &CustomAds::rateus2ads},
        {[](MainManager& mm) { mm.closeRatePanel(); }, &CustomAds::mainAds, nullptr},
        {[](MainManager& mm) { mm.selectTank(); }, &CustomAds::Mode1ads, nullptr},
        {[](MainManager& mm) { mm.openModePanel(); }, &CustomAds::Mode2ads, nullptr},
        {[](MainManager& mm) { mm.selectMode(0); }, &CustomAds::levelAds, nullptr},
        {[](MainManager& mm) { mm.closeLevelPanel(); }, &CustomAds::Mode2ads, nullptr},
        {[](MainManager& mm) { mm.closeModePanel(); }, &CustomAds::Mode1ads, nullptr},
        {[](MainManager& mm) { mm.closeModePanelArcade(); }, &CustomAds::mainAds, nullptr},
    };
    for (std::size_t i = 0; i < std::size(walk); ++i) {
        walk[i].step(m);
        frames(1, 0.1f);
        const CustomAds::PictureList& first = ads.*walk[i].first;
        EXPECT_EQ(shownPicture(first), 0) << "step " << i;
        EXPECT_EQ(static_cast<bool>(ads.animating1), walk[i].second != nullptr) << "step " << i;
        frames(30, 0.1f); // 3 s of real time with the game's clock stopped
        EXPECT_EQ(shownPicture(first), 1) << "step " << i;
        if (walk[i].second) {
            EXPECT_EQ(shownPicture(ads.*walk[i].second), 1) << "step " << i;
        }
    }

    m.openTankPanel();
    EXPECT_FALSE(ads.animating);
    EXPECT_FALSE(ads.animating1);
    frames(40, 0.1f);
    EXPECT_EQ(shownPicture(ads.mainAds), 1) << "the shown picture stays";
}

// The cards sit on their panels, so a touch on a shown card reaches its game's page.
TEST_F(MenuPromotionTest, ATouchedCardOpensItsGamesPageOnlyWhenOnline)
{
    visitedToday();
    MainManager& m = open();
    m.startSubMethod();
    run(0.2f);
    tf::Application::setForceOnline(true);
    ASSERT_TRUE(tap("Promo1"));
    ASSERT_EQ(tf::Application::openedURLs().size(), 1u);
    EXPECT_EQ(tf::Application::openedURLs()[0].rfind("https://", 0), 0u);
    tf::Application::setForceOnline(false);
    tf::Application::setForceOffline(true);
    ASSERT_TRUE(tap("Promo1"));
    EXPECT_EQ(tf::Application::openedURLs().size(), 1u);
}

} // namespace
} // namespace game::test
