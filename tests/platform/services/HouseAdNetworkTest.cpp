/*
 * Drives the house ad network with hand-fed clock values and checks what it reports and in which
 * order. A test asks for an ad or initializes the video side, moves time on with tick, shows the
 * ad and, where one is on screen, ends it with close or skip. Outcomes come back through an ad's
 * handlers or through the ShowResult callback given to show, and are collected in a list compared
 * as a whole. The second fixture writes settings files and checks the values read and the exact
 * text of each refusal.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/core/Application.h"
#include "platform/services/AdSettings.h"
#include "platform/services/HouseAdNetwork.h"

namespace tf {
namespace {

// The forced connection state belongs to Application, not to the fixture, so it is set before each
// test and reset in the destructor, which runs even when an ASSERT ended the body early.
class HouseAdNetworkTest : public ::testing::Test {
protected:
    HouseAdNetworkTest() { Application::setForceOnline(true); }
    ~HouseAdNetworkTest() override { Application::reset(); }

    // Subscribes to every event of ad, noting them in order.
    void watch(RewardedAd& ad)
    {
        // The handlers capture the fixture to reach events. That holds because the fixture
        // outlives the network and the ads, which are locals of the test body.
        ad.handlers.loaded = [this] { events.push_back("loaded"); };
        ad.handlers.failedToLoad = [this](const std::string& m) {
            events.push_back("load failed: " + m);
        };
        ad.handlers.opening = [this] { events.push_back("opening"); };
        ad.handlers.failedToShow = [this](const std::string& m) {
            events.push_back("show failed: " + m);
        };
        ad.handlers.userEarnedReward = [this] { events.push_back("earned"); };
        ad.handlers.closed = [this] { events.push_back("closed"); };
    }

    std::vector<std::string> events;
};

// An ad loads a little after it is asked for; shown, it plays its clip, and only one watched
// to the end earns its reward. Skipped, it closes with nothing earned.
TEST_F(HouseAdNetworkTest, ARewardedAdLoadsPlaysAndEarnsOnlyToTheEnd)
{
    HouseAdNetwork n;
    for (const bool watched : {true, false}) {
        // Both rounds share one network, so the second also shows that a finished ad does not
        // block the next. Without the clear, its events would follow the four of the first round.
        events.clear();
        std::shared_ptr<RewardedAd> ad = n.createRewarded("unit");
        watch(*ad);
        ad->load();
        // tick takes a point on the network's clock, not a step, hence now() plus an amount. Half
        // the delay after load the ad must still be out.
        n.tick(n.now() + HouseAdNetwork::kLoadDelay / 2);
        EXPECT_FALSE(ad->isLoaded());
        n.tick(n.now() + HouseAdNetwork::kLoadDelay);
        ASSERT_TRUE(ad->isLoaded());
        ad->show();
        ASSERT_TRUE(n.showing());
        EXPECT_FALSE(n.closable()) << "the clip runs first";
        if (watched) {
            // Exactly one clip length after show is enough to make the ad closable; skip below is
            // the way out while closable is still false.
            n.tick(n.now() + HouseAdNetwork::kClipLength);
            ASSERT_TRUE(n.closable());
            n.close();
        } else {
            n.skip();
        }
        EXPECT_FALSE(n.showing());
        EXPECT_FALSE(ad->isLoaded()) << "an ad object is shown once";
        // The whole list is compared, so order and repeats count: the reward must come before the
        // closing, and once.
        const std::vector<std::string> expected =
            watched ? std::vector<std::string>{"loaded", "opening", "earned", "closed"}
                    : std::vector<std::string>{"loaded", "opening", "closed"};
        EXPECT_EQ(events, expected);
    }
}

// Offline nothing loads; an ad not loaded fails to show; a video not ready fails at once.
TEST_F(HouseAdNetworkTest, OfflineOrUnloadedNothingShows)
{
    // Overrides the online state that the fixture's constructor forced.
    Application::setForceOffline(true);
    HouseAdNetwork n;
    std::shared_ptr<RewardedAd> ad = n.createRewarded("unit");
    watch(*ad);
    ad->load();
    ad->show();
    n.initialize("game", false);
    n.tick(10);
    EXPECT_FALSE(n.isReady("rewardedVideo"));
    std::vector<ShowResult> results;
    n.show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    // The list also fixes the order: the failed load is reported before the failed show.
    EXPECT_EQ(events, (std::vector<std::string>{"load failed: the network is not reachable",
                                                "show failed: no ad is loaded"}));
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_FALSE(n.showing());
}

// Scripted runs answer the video as they were told, without a player.
TEST_F(HouseAdNetworkTest, ScriptedAnswersTakeEachPath)
{
    struct Case {
        // The full list of callbacks expected, so an answer given twice fails as surely as a wrong
        // one; an empty list means the callback must stay silent.
        AdAnswer answer;
        std::vector<ShowResult> results;
    };
    const Case cases[] = {{AdAnswer::Finish, {ShowResult::Finished}},
                          {AdAnswer::Skip, {ShowResult::Skipped}},
                          {AdAnswer::Fail, {ShowResult::Failed}},
                          {AdAnswer::Never, {}}};
    for (const Case& c : cases) {
        HouseAdNetwork n(c.answer);
        n.initialize("game", false);
        n.tick(HouseAdNetwork::kLoadDelay);
        ASSERT_TRUE(n.isReady("rewardedVideo"));
        EXPECT_FALSE(n.isReady("other"));
        std::vector<ShowResult> results;
        n.show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
        // Keeps ticking in steps of 0.1 for about 10 past the load delay, long enough for a late
        // or second answer to land in results.
        for (double t = 0; t < 10; t += 0.1) {
            n.tick(HouseAdNetwork::kLoadDelay + t);
        }
        EXPECT_EQ(results, c.results) << static_cast<int>(c.answer);
        EXPECT_FALSE(n.showing());
    }
    EXPECT_EQ(parseAdAnswer("skip"), AdAnswer::Skip);
    // An unknown word gives no answer at all rather than some default one.
    EXPECT_EQ(parseAdAnswer("later"), std::nullopt);
}

// A full-screen ad closes at any time, and its closing handler may replace the ad at once.
TEST_F(HouseAdNetworkTest, AFullScreenAdClosesAnyTimeAndMayBeReplacedWhileClosing)
{
    HouseAdNetwork n;
    std::shared_ptr<InterstitialAd> ad = n.createInterstitial("unit");
    int closed = 0;
    ad->handlers.closed = [&] {
        ++closed;
        ad = n.createInterstitial("unit"); // the old one is released in its own handler
        // The assignment above drops the test's own reference to the ad whose handler is still
        // running, and this line still reads a captured reference. So the handler has to stay
        // alive until it returns, whatever happens to ad.
        ad->load();
    };
    ad->load();
    n.tick(HouseAdNetwork::kLoadDelay);
    ad->show();
    EXPECT_TRUE(n.closable());
    n.close();
    EXPECT_EQ(closed, 1);
    // The replacement began loading while the clock stood at one load delay, so it is due at two.
    n.tick(2 * HouseAdNetwork::kLoadDelay);
    EXPECT_TRUE(ad->isLoaded());
}

class AdSettingsFile : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& text)
    {
        // The process id keeps parallel test runs apart. Within one process the path is the same
        // each time, so a later write replaces the earlier text.
        const std::filesystem::path p = std::filesystem::temp_directory_path() /
                                        ("treadfall-ads-" + std::to_string(::getpid()) + ".json");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(p) << text;
        files.push_back(p);
        return p;
    }
    ~AdSettingsFile() override
    {
        // The same path may be listed several times; removing a file that is already gone just
        // returns false.
        for (const auto& p : files) {
            std::filesystem::remove(p);
        }
    }
    std::vector<std::filesystem::path> files;
};

TEST_F(AdSettingsFile, ReadsTheIdentifiersAndRefusesABrokenFileWithOneLine)
{
    std::string error;
    const std::filesystem::path good = write(
        R"({"appID": "a", "interstitialID": "i", "rewardedID": "r", "videoGameID": "v"})");
    const std::optional<AdSettings> s = AdSettings::load(good, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->appID, "a");
    EXPECT_EQ(s->videoGameID, "v");
    // The file above leaves this field out, so test mode is off unless asked for, while a missing
    // identifier is an error.
    EXPECT_FALSE(s->enableTestMode);

    struct Case {
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {"{", "not a JSON object"},
        {R"({"appID": "a", "interstitialID": "i", "rewardedID": "r"})",
         "/videoGameID: missing or not a non-empty text"},
        {R"({"appID": "a", "interstitialID": "i", "rewardedID": "r", "videoGameID": "v", "x": 1})",
         "/x: unknown field"},
        {R"({"appID": "a", "interstitialID": "i", "rewardedID": "r", "videoGameID": "v",
             "enableTestMode": "yes"})",
         "/enableTestMode: not true or false"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path p = write(c.text);
        EXPECT_FALSE(AdSettings::load(p, error));
        // error is reused from case to case, so exact equality also shows that load replaces the
        // old text instead of adding to it.
        EXPECT_EQ(error, p.string() + ": " + c.reason);
    }
    EXPECT_FALSE(AdSettings::load("/nonexistent/ads.json", error));
    EXPECT_EQ(error, "/nonexistent/ads.json: cannot be read");
}

} // namespace
} // namespace tf
