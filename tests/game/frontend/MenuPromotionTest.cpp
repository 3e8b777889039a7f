/*
 * Checks the promotion cards of the menu: which lists turn on which panel, what a touch on a card
 * opens, and whether cards leave the buttons free. The tests call the menu manager's own panel
 * methods, then read the picture lists and the two animation handles of the shared CustomAds
 * instance. The turning test stops the game clock, so its pictures can only advance on real time.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "game/frontend/MenuFixture.h"
#include "game/services/CustomAds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace game::test {
namespace {

using MenuPromotionTest = MenuFixture;
using List = CustomAds::PictureList CustomAds::*;

// Index of the one picture of list that is shown, or -1.
int shownPicture(const CustomAds::PictureList& list)
{
    // Starts at -1 for no picture and gives -2 as soon as a second one is found, so a comparison
    // with an expected index also fails when two cards show at once. With pictures 0 and 2 active,
    // i = 2 meets shown == 0 and returns -2.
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
    // The rows are one continuous walk on the same menu: a closing step relies on the opening step
    // before it, so the rows can't be reordered freely.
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
        // One short frame after the step, the list must be back at picture 0. For mainAds this
        // also proves a restart, since an earlier row left it at picture 1.
        frames(1, 0.1f);
        const CustomAds::PictureList& first = ads.*walk[i].first;
        EXPECT_EQ(shownPicture(first), 0) << "step " << i;
        // The second handle must be set exactly when the row names a second list, so a leftover
        // animation from the panel before fails here.
        EXPECT_EQ(static_cast<bool>(ads.animating1), walk[i].second != nullptr) << "step " << i;
        frames(30, 0.1f); // 3 s of real time with the game's clock stopped
        EXPECT_EQ(shownPicture(first), 1) << "step " << i;
        if (walk[i].second) {
            EXPECT_EQ(shownPicture(ads.*walk[i].second), 1) << "step " << i;
        }
    }

    // The last row left mainAds on picture 1. The 4 s that follow are longer than the 3 s that
    // turned a picture above, so a list still running would have moved on.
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
    // rfind with position 0 can match only at the start of the string, which makes this a prefix
    // test.
    EXPECT_EQ(tf::Application::openedURLs()[0].rfind("https://", 0), 0u);
    // The online override is taken back before the offline one is set, so the two are not in force
    // together. The second tap still has to land on the card, yet the count of opened pages stays
    // at 1.
    tf::Application::setForceOnline(false);
    tf::Application::setForceOffline(true);
    ASSERT_TRUE(tap("Promo1"));
    EXPECT_EQ(tf::Application::openedURLs().size(), 1u);
}

bool overlap(const tf::Rect2D& a, const tf::Rect2D& b)
{
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: with a
    // from x 0 to 10 and b starting at 10, b.x < a.x + a.w is 10 < 10, which is false.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The cards of a panel with two lists cover none of its buttons at 16:9, 20:9 and 4:3.
TEST_F(MenuPromotionTest, NoCardCoversAButtonOfItsPanel)
{
    visitedToday();
    MainManager& m = open();
    const struct {
        void (*open)(MainManager&);
        tf::Ref<tf::GameObject> MainManager::*panel;
        const char* slots[2];
    } panels[] = {
        {[](MainManager& mm) { mm.openQuitPanel(); },
         &MainManager::quitPanel,
         {"QuitAds1", "QuitAds2"}},
        {[](MainManager& mm) { mm.openSettingPanel(); },
         &MainManager::settingPanel,
         {"SettingAds1", "SettingAds2"}},
        {[](MainManager& mm) { mm.enableRatePanel(); },
         &MainManager::ratePanel,
         {"RateAds1", "RateAds2"}},
    };
    for (const auto& p : panels) {
        p.open(m);
        frames(2, 0.1f);
        const tf::GameObject& panel = *(m.*p.panel);
        // The screen size is passed to screenRect, so one open panel can be measured in three
        // shapes.
        for (const auto& [w, h] : {std::pair{1280, 720}, {2400, 1080}, {960, 720}}) {
            for (const char* slot : p.slots) {
                const tf::Rect2D card =
                    findAny(slot)->getComponent<tf::RectTransform>()->screenRect(w, h);
                panel.forEachInTree(false, [&](const tf::GameObject& o) {
                    const tf::Ref<tf::Button> b = o.getComponent<tf::Button>();
                    // The cards can be tapped too, so objects whose names start with Promo are
                    // left out; a card lying in its own slot would otherwise be reported.
                    if (b && o.name().rfind("Promo", 0) != 0) {
                        EXPECT_FALSE(
                            overlap(card, o.getComponent<tf::RectTransform>()->screenRect(w, h)))
                            << slot << " covers " << o.name() << " at " << w << "x" << h;
                    }
                });
            }
        }
    }
}

} // namespace
} // namespace game::test
