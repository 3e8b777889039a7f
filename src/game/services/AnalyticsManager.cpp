/*
 * Sends analytics events through the platform service: three level methods add the stored opened
 * level to a prefix through logWithLevel, while the ad event goes out plain. The first awake
 * claims the shared reference.
 */
#include "game/services/AnalyticsManager.h"

#include <string>

#include "game/state/StateKeys.h"
#include "platform/core/Engine.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/Prefs.h"

namespace game {

void AnalyticsManager::awake()
{
    // A later copy leaves before touching the reference, so callers keep the first instance;
    // destroying the whole object also drops its other components.
    if (analytics && analytics.get() != this) {
        tf::destroy(gameObject());
        return;
    }
    analytics = tf::Ref<AnalyticsManager>(this);
    tf::dontDestroyOnLoad(gameObject());
}

void AnalyticsManager::logWithLevel(const char* prefix)
{
    // The level is read at the moment of sending: an arcade wave moves it on between events.
    tf::AnalyticsService::logEvent(prefix + std::to_string(tf::Prefs::getInt(keys::openedLevel)));
}

void AnalyticsManager::levelStartAnalytics()
{
    logWithLevel("LevelStart");
}

void AnalyticsManager::levelCompleteAnalytics()
{
    logWithLevel("LevelComplete");
}

void AnalyticsManager::levelFailAnalytics()
{
    logWithLevel("LevelFail");
}

void AnalyticsManager::fireADAnalytics()
{
    tf::AnalyticsService::logEvent("GetFireByAds");
}

} // namespace game
