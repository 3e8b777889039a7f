#include <memory>

#include <gtest/gtest.h>

#include "game/frontend/MainManager.h"
#include "game/frontend/MenuFixture.h"
#include "game/level/Level_Manger.h"
#include "game/services/Ads_Manager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/AdSettings.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/store/Prefs.h"

namespace game::test {
namespace {

class AdsFlagTest : public MenuFixture, public ::testing::WithParamInterface<tf::AdAnswer> {
protected:
    MainManager& menuWithAds(tf::AdAnswer answer)
    {
        tf::Application::setForceOnline(true);
        tf::AdSettings s;
        s.videoGameID = "game";
        tf::AdSettings::setCurrent(s);
        house = std::make_shared<tf::HouseAdNetwork>(answer);
        tf::AdNetworks::install(house, house);
        visitedToday();
        MainManager& m = open();
        tf::createObject("Ads").addComponent<Ads_Manager>();
        run(2); // the video loads
        return m;
    }

    std::shared_ptr<tf::HouseAdNetwork> house;
};

// A flag video watched to the end while the menu is shown opens that flag's lock; the level
// controller is not asked. Skipped, nothing changes.
TEST_P(AdsFlagTest, AFlagVideoWatchedInTheMenuOpensItsLock)
{
    {
        const tf::AdAnswer answer = GetParam();
        MainManager& m = menuWithAds(answer);
        ASSERT_FALSE(Level_Manger::instance);
        ASSERT_TRUE(house->isReady("rewardedVideo"));
        m.flagClicked(1);
        EXPECT_TRUE(house->showing());
        frames(350, 0.02f); // real seconds, while the ad holds the game clock
        const bool open = answer == tf::AdAnswer::Finish;
        EXPECT_EQ(tf::Prefs::getInt("UnlockedFlag1"), open ? 1 : 0);
        EXPECT_EQ(m.flagLocks[1]->activeSelf(), !open);
        EXPECT_TRUE(m.flagLocks[0]->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, AdsFlagTest,
                         ::testing::Values(tf::AdAnswer::Finish, tf::AdAnswer::Skip));

} // namespace
} // namespace game::test
