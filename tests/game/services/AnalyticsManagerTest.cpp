/*
 * Checks which event names the analytics sender reports and that a single sender survives a change
 * of scene. The fixture registers two scenes that each build a sender; a test loads one and runs a
 * frame before it calls through the static AnalyticsManager::analytics. What was sent is then read
 * back from tf::AnalyticsService.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/services/AnalyticsManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/Prefs.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class Analytics : public tf::test::EngineFixture {
protected:
    Analytics()
    {
        tf::Prefs::installInMemory();
        // The recorded events are static, and the first test compares the whole list, so events
        // from an earlier test would break it.
        tf::AnalyticsService::reset();
        // Each scene carries its own sender object, as the real scenes do.
        auto build = [](tf::Scene& s) {
            s.createObject("Analytics").addComponent<AnalyticsManager>();
        };
        engine->registerScene(0, "Menu", build);
        engine->registerScene(2, "GamePlay", build);
    }
};

TEST_F(Analytics, EventsNameTheLevelReadWhenSent)
{
    engine->loadScene(0);
    frames(1);
    tf::Prefs::setInt("OpenedLevel", 12);
    AnalyticsManager::analytics->levelStartAnalytics();
    AnalyticsManager::analytics->levelStartAnalytics(); // a restart sends it again
    AnalyticsManager::analytics->levelFailAnalytics();
    // Changing the stored level between calls is enough: the next event becomes LevelComplete51
    // although levels 12's events went before it.
    tf::Prefs::setInt("OpenedLevel", 51);
    AnalyticsManager::analytics->levelCompleteAnalytics();
    tf::Prefs::setInt("OpenedLevel", 52);
    AnalyticsManager::analytics->levelFailAnalytics();
    AnalyticsManager::analytics->fireADAnalytics();
    EXPECT_THAT(tf::AnalyticsService::events(),
                ElementsAre("LevelStart12", "LevelStart12", "LevelFail12", "LevelComplete51",
                            "LevelFail52", "GetFireByAds"));
}

TEST_F(Analytics, ASecondSceneDoesNotCreateASecondSender)
{
    engine->loadScene(0);
    frames(1);
    AnalyticsManager* first = AnalyticsManager::analytics.get();
    ASSERT_NE(first, nullptr);
    engine->loadScene(2);
    frames(2);
    EXPECT_EQ(AnalyticsManager::analytics.get(), first);
    EXPECT_EQ(tf::findObjectsOfType<AnalyticsManager>().size(), 1u);
}

} // namespace
} // namespace game
