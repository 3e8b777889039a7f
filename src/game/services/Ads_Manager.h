#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"

namespace tf {
class InterstitialAd;
class RewardedAd;
enum class ShowResult;
} // namespace tf

namespace game {

// The rewarded-ad service over the installed display and video networks. The game asks for
// an ad only in exchange for a reward (a respawn, a flamethrower charge, health, a flag), and
// the outcome comes back as a call on the live level controller (reward, rewardflamethrower,
// givingHealthReward, callFail) or the live menu controller (rewardflag), chosen by the
// pending-reward flags those controllers set. The first instance persists across scene loads;
// any later one removes itself.
class Ads_Manager : public tf::Component {
public:
    Ads_Manager() = default;

    // The live ad service.
    inline static tf::Ref<Ads_Manager> Instance;

    // Account identifiers, from the ad settings of the run.
    std::string appID;
    std::string interstitialID;
    std::string rewardedID;
    std::string videoGameID;
    bool enableTestMode = false;

    std::shared_ptr<tf::InterstitialAd> interstitial;
    std::shared_ptr<tf::RewardedAd> rewardedAd;
    // The last reachability result.
    bool isInternet = false;
    bool isAdInitialized = false;
    // A new display-network rewarded ad must be requested.
    bool reqRewardedAdVideo = true;

    void awake() override;
    void start() override;

    // True when the device has any network reachability and an ad network is installed; also
    // stored in isInternet. Without a network no ad could ever come, so none is offered.
    virtual bool IsInternetConnection();
    // The video network's rewarded placement, for a respawn or a flag lock.
    virtual void ShowRewardedVideoAd();
    // A display-network ad for a pending flamethrower or health reward.
    virtual void ShowInterstitial();

    void RequestReward();
    void RequestInterstitial();
    void HandleShowResult(tf::ShowResult result);

    // Display-network events.
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    void HandleRewardedAdFailedToShow(const std::string& message);

    // An ad is on screen now (the level waits for it before giving up on an answer).
    static bool adOnScreen();

    static void resetStatics() { Instance = {}; }

private:
    void initialise();
    void subscribeInterstitial();
    void subscribeRewarded();

    inline static tf::StaticReset resetHook{&Ads_Manager::resetStatics};
};

} // namespace game
