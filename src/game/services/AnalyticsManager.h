#pragma once

#include "platform/core/Component.h"
#include "platform/core/StaticReset.h"

namespace game {

// The game's one sender of level events. The first instance persists across scene loads;
// any later one removes itself. Event names carry the level number ("LevelStart12").
class AnalyticsManager : public tf::Component {
public:
    inline static tf::Ref<AnalyticsManager> analytics;

    void awake() override;

    void levelStartAnalytics();
    void levelCompleteAnalytics();
    void levelFailAnalytics();
    void fireADAnalytics();

    static void resetStatics() { analytics = {}; }

private:
    inline static tf::StaticReset resetHook{&AnalyticsManager::resetStatics};

    void logWithLevel(const char* prefix);
};

} // namespace game
