/*
 * Checks the two picture channels of CustomAds and the links it opens. The tests build lists of
 * plain objects, hand them to switchAds (channel 0) or switchAds1 (channel 1), let frames pass,
 * and read which objects are active. The handles animating and animating1 tell whether a channel
 * runs. The link test uses the recorded URLs of tf::Application instead, with reachability forced
 * on or off.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/services/CustomAds.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

class CustomAdsTest : public tf::test::EngineFixture {
protected:
    CustomAdsTest() : ads(tf::createObject("CustomAds").addComponent<CustomAds>())
    {
        tf::Application::setLaunchURLs(false);
    }
    // The URL and reachability switches are static and would otherwise carry over into the next
    // test.
    ~CustomAdsTest() override { tf::Application::reset(); }

    CustomAds::PictureList pictures(const std::string& prefix, int n)
    {
        CustomAds::PictureList list;
        for (int i = 0; i < n; ++i) {
            list.emplace_back(&tf::createObject(prefix + std::to_string(i)));
        }
        return list;
    }

    // Which pictures of list are shown, as their indices.
    static std::vector<int> shown(const CustomAds::PictureList& list)
    {
        std::vector<int> out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]->activeSelf()) {
                out.push_back(static_cast<int>(i));
            }
        }
        return out;
    }

    // Real time passes while the game's clock may stand still.
    void realSeconds(float seconds) { frames(static_cast<int>(seconds / 0.1f + 0.5f), 0.1f); }

    CustomAds& ads;
};

// Each picture shows for 3 s of real time, in order and round again, also while the game's
// clock stands still.
TEST_F(CustomAdsTest, PicturesTurnEveryThreeRealSecondsAtTimeScaleZero)
{
    const CustomAds::PictureList list = pictures("P", 3);
    tf::Time::setTimeScale(0);
    ads.switchAds(list);
    std::vector<int> seen;
    for (int step = 0; step < 5; ++step) {
        // One step is 1 + 28 + 1 frames of 0.1 s, exactly one 3 s turn. The first frame lets the
        // switch happen, and the check after 28 more still falls inside the same turn.
        frames(1, 0.1f);
        ASSERT_EQ(shown(list).size(), 1u) << "at step " << step;
        seen.push_back(shown(list)[0]);
        realSeconds(2.8f);
        EXPECT_EQ(shown(list), std::vector<int>{seen.back()}) << "still within its 3 s";
        frames(1, 0.1f);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(tf::Time::time(), 0.0f);
}

// Channel 0 started anew stops channel 1 too; channel 1 started leaves channel 0 running.
// A stopped channel keeps the picture it showed.
TEST_F(CustomAdsTest, ChannelsStopAndRunAsTheirOperationsSay)
{
    const CustomAds::PictureList a = pictures("A", 2);
    const CustomAds::PictureList b = pictures("B", 2);
    const CustomAds::PictureList c = pictures("C", 2);
    ads.switchAds(a);
    ads.switchAds1(b);
    EXPECT_TRUE(ads.animating);
    EXPECT_TRUE(ads.animating1);
    realSeconds(3.1f);
    EXPECT_EQ(shown(a), std::vector<int>{1});
    EXPECT_EQ(shown(b), std::vector<int>{1}) << "channel 1 started on its own";

    ads.switchAds(c);
    EXPECT_FALSE(ads.animating1);
    // 62 frames cover two turns of the new two-picture list, so it goes from 0 to 1 and back to 0.
    realSeconds(6.2f);
    EXPECT_EQ(shown(b), std::vector<int>{1}) << "channel 1 stopped where it stood";
    EXPECT_EQ(shown(a), std::vector<int>{1}) << "channel 0's old list is left as it was";
    EXPECT_EQ(shown(c), std::vector<int>{0}) << "the new list turned on";

    ads.stopSwitchingAds();
    EXPECT_FALSE(ads.animating);
    realSeconds(6.2f);
    EXPECT_EQ(shown(c), std::vector<int>{0}) << "the shown picture stays";
}

TEST_F(CustomAdsTest, AnEmptyListStartsNothing)
{
    const CustomAds::PictureList a = pictures("A", 2);
    ads.switchAds1(a);
    // Comparing handles shows that the same sequence goes on, where a restart would also leave
    // animating1 set.
    const tf::SequenceHandle running = ads.animating1;
    ads.switchAds1({});
    EXPECT_EQ(ads.animating1, running) << "channel 1 goes on with its list";
    // Channel 0 differs from channel 1 here: even with an empty list it stops channel 1, and then
    // has nothing of its own to run.
    ads.switchAds({});
    EXPECT_FALSE(ads.animating);
    EXPECT_FALSE(ads.animating1);
}

TEST_F(CustomAdsTest, ALinkOpensOnlyWhenReachable)
{
    ads.links = {"https://example.com/tread-racer", "https://example.com/tread-rescue"};
    tf::Application::setForceOffline(true);
    ads.openGame1();
    EXPECT_TRUE(tf::Application::openedURLs().empty());
    tf::Application::setForceOffline(false);
    tf::Application::setForceOnline(true);
    ads.openGame2();
    // openGame2 takes the second link, at index 1; with two links in the list the fifth game has
    // none, so the call records nothing.
    ads.openGame5(); // no fifth game in the settings
    EXPECT_EQ(tf::Application::openedURLs(),
              std::vector<std::string>{"https://example.com/tread-rescue"});
}

} // namespace
} // namespace game
