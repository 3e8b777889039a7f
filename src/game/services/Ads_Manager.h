#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"

namespace game {

// The rewarded-ad service as the game reaches it: the online test and the two ways of showing
// an ad for a reward. Outcomes come back as calls on the live level controller (reward,
// rewardflamethrower, givingHealthReward, callFail); in the menu, a flag video is asked for
// with MainManager::instance->isFlagReward set, and one watched to the end pays by calling
// rewardflag() on that menu while it is alive. No ad network is linked into this build,
// so this service reports the device offline, has no video ready and shows nothing: the coin
// panels and the fail flow are the paths that run. An ad network plugs in by overriding the
// three operations. The first instance persists across scene loads; any later one removes
// itself.
class Ads_Manager : public tf::Component {
public:
    Ads_Manager() = default;

    // The live ad service.
    inline static tf::Ref<Ads_Manager> Instance;

    // The last online test's result.
    bool isInternet = false;

    void awake() override;

    // True when an ad could be fetched now; also stored in isInternet.
    virtual bool IsInternetConnection();
    // Shows the rewarded video (respawn); without one a pending respawn fails the level.
    virtual void ShowRewardedVideoAd();
    // Shows the full-screen ad that pays a pending flamethrower or health reward.
    virtual void ShowInterstitial();

    static void resetStatics() { Instance = {}; }

private:
    inline static tf::StaticReset resetHook{&Ads_Manager::resetStatics};
};

} // namespace game
