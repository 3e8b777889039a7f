/*
 * Turns the game's requests for an ad into calls on the video or display network, and the
 * networks' events into rewards or failures on the live controller. awake keeps a single instance
 * and copies the settings; start, when online, initialises the networks and requests the first
 * ads, and closing an ad requests the next. The ad itself does not carry the reward: handlers read
 * the pending flags of the level or menu when the event arrives, so a flag must stay set until
 * then. callFail is used only for a pending respawn.
 */
#include "game/services/Ads_Manager.h"

#include "game/frontend/MainManager.h"
#include "game/level/Level_Manger.h"
#include "game/services/HouseAdPanel.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/AdSettings.h"
#include "platform/services/HouseAdNetwork.h"

namespace game {

namespace {

// Used for both the readiness check and the show, which must speak of the same placement.
constexpr const char* kPlacement = "rewardedVideo";

void log(const std::string& line)
{
    tf::EngineLog::write("[ads] " + line);
}

// Read afresh at each use, because controllers come and go with scenes while this service
// persists. The result can be null, so callers test it first.
Level_Manger* liveLevel()
{
    return Level_Manger::instance.get();
}

MainManager* liveMenu()
{
    return MainManager::instance.get();
}

// Runs op on the service while it still exists: network events may outlive a scene.
template <class... A> auto onService(Ads_Manager& self, void (Ads_Manager::*op)(A...))
{
    // The argument types are deduced from the handler, so one helper serves events that carry
    // nothing, a message or a result.
    return [ref = tf::Ref<Ads_Manager>(&self), op](A... args) {
        if (Ads_Manager* s = ref.get()) {
            (s->*op)(args...);
        }
    };
}

} // namespace

void Ads_Manager::awake()
{
    tf::Application::setKeepScreenAwake(true);
    if (Instance && Instance.get() != this) {
        tf::destroy(gameObject());
        // Leaves before Instance is assigned, so the first service keeps its place.
        return;
    }
    Instance = tf::Ref<Ads_Manager>(this);
    tf::dontDestroyOnLoad(gameObject());
    const tf::AdSettings& settings = tf::AdSettings::current();
    // Copied into members so that start can put in test units without touching the shared
    // settings.
    appID = settings.appID;
    interstitialID = settings.interstitialID;
    rewardedID = settings.rewardedID;
    videoGameID = settings.videoGameID;
    enableTestMode = settings.enableTestMode;
    // The panel is made only when the house network is installed; the cast gives null for another
    // network or none. As a child of this object it lasts across scene loads too.
    if (dynamic_cast<tf::HouseAdNetwork*>(tf::AdNetworks::display())) {
        tf::GameObject& screen = gameObject().addChild("HouseAdPanel");
        screen.addComponent<HouseAdPanel>();
    }
}

void Ads_Manager::start()
{
    // The test units must be in place before initialise, whose requests read these identifiers.
    if (enableTestMode) {
        if (tf::DisplayNetwork* display = tf::AdNetworks::display()) {
            interstitialID = display->testInterstitialUnit();
            rewardedID = display->testRewardedUnit();
        }
    }
    if (IsInternetConnection()) {
        initialise();
    } else {
        // Offline at startup is not final: both Show methods call initialise later, once a
        // connection is found.
        isAdInitialized = false;
    }
}

void Ads_Manager::initialise()
{
    // Records that setup was started, not that a network has finished it or that an ad is loaded.
    isAdInitialized = true;
    if (tf::DisplayNetwork* display = tf::AdNetworks::display()) {
        // The display network comes before the video checks, so their early returns do not affect
        // it. It has to be initialised before ads are requested from it.
        display->initialize(appID);
        RequestInterstitial();
        RequestReward();
    }
    tf::VideoNetwork* video = tf::AdNetworks::video();
    if (videoGameID.empty()) {
        log("Video network not initialised: no game identifier is set");
        return;
    }
    if (!video || !video->isSupported()) {
        return;
    }
    if (!video->isInitialized()) {
        video->initialize(videoGameID, enableTestMode);
    } else {
        log("Video network is initialised already");
    }
}

bool Ads_Manager::IsInternetConnection()
{
    const bool networks = tf::AdNetworks::display() || tf::AdNetworks::video();
    // Reachability is not even asked when no network is installed.
    isInternet = networks && tf::Application::internetReachability() !=
                                 tf::Application::Reachability::NotReachable;
    return isInternet;
}

void Ads_Manager::RequestReward()
{
    tf::DisplayNetwork* display = tf::AdNetworks::display();
    // The flag lets one rewarded ad be requested at a time. It is cleared below and set again when
    // the ad closes or fails to show.
    if (!reqRewardedAdVideo || !display) {
        return;
    }
    rewardedAd = display->createRewarded(rewardedID);
    // Handlers go on before load, so that an event raised during loading is not missed.
    subscribeRewarded();
    rewardedAd->load();
    reqRewardedAdVideo = false;
}

void Ads_Manager::RequestInterstitial()
{
    tf::DisplayNetwork* display = tf::AdNetworks::display();
    if (!display) {
        return;
    }
    // No flag guards this one: each call replaces the interstitial held so far.
    interstitial = display->createInterstitial(interstitialID);
    subscribeInterstitial();
    interstitial->load();
}

void Ads_Manager::subscribeInterstitial()
{
    interstitial->handlers.loaded = [] {};
    interstitial->handlers.closed = onService(*this, &Ads_Manager::HandleInterstitialClosed);
    interstitial->handlers.leftApplication = onService(
        *this, &Ads_Manager::HandleInterstitialLeftApplication);
}

void Ads_Manager::subscribeRewarded()
{
    tf::RewardedAd::Handlers& h = rewardedAd->handlers;
    h.loaded = [] { log("HandleRewardedAdLoaded event received"); };
    h.failedToLoad = [](const std::string& message) {
        log("HandleRewardedAdFailedToLoad event received with message: " + message);
    };
    h.opening = [] { log("HandleRewardedAdOpening event received"); };
    h.failedToShow = onService(*this, &Ads_Manager::HandleRewardedAdFailedToShow);
    h.userEarnedReward = onService(*this, &Ads_Manager::HandleUserEarnedReward);
    h.closed = onService(*this, &Ads_Manager::HandleRewardedAdClosed);
}

// Prefers the video network and falls back on the display network's rewarded ad. The video's
// outcome arrives in HandleShowResult, the display ad's in the rewarded handlers.
void Ads_Manager::ShowRewardedVideoAd()
{
    tf::VideoNetwork* video = tf::AdNetworks::video();
    if (video && video->isReady(kPlacement)) {
        video->show(kPlacement, onService(*this, &Ads_Manager::HandleShowResult));
        return;
    }
    if (!IsInternetConnection()) {
        if (Level_Manger* level = liveLevel(); level && level->isRespawnReward) {
            // Offline no ad event will follow, so a waiting respawn is told here.
            level->callFail();
        }
        return;
    }
    if (!isAdInitialized) {
        // Reached when start ran offline. This call only begins loading; a later one can show the
        // ad.
        initialise();
        return;
    }
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
    }
}

void Ads_Manager::HandleShowResult(tf::ShowResult result)
{
    Level_Manger* level = liveLevel();
    switch (result) {
    case tf::ShowResult::Failed:
        if (level && level->isRespawnReward) {
            level->callFail();
        }
        log("Video failed to show.");
        break;
    case tf::ShowResult::Skipped:
        // Skipping the video counts as a refusal and earns nothing.
        if (level && level->isRespawnReward) {
            level->callFail();
        }
        break;
    case tf::ShowResult::Finished:
        // While a menu is live the level is not considered, even if no flag reward is pending.
        if (MainManager* menu = liveMenu()) {
            if (menu->isFlagReward) {
                menu->rewardflag();
            }
        } else if (level && level->isRespawnReward) {
            level->reward();
        }
        break;
    }
}

void Ads_Manager::ShowInterstitial()
{
    Level_Manger* level = liveLevel();
    // Without a pending flamethrower or health reward nothing is shown, so a respawn or flag alone
    // never leads here.
    if (!level || (!level->isflameThrowerReward && !level->isHealthReward)) {
        return;
    }
    if (!IsInternetConnection()) {
        return;
    }
    if (isAdInitialized) {
        if (interstitial && interstitial->isLoaded()) {
            interstitial->show();
        }
        return;
    }
    initialise();
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
    }
}

void Ads_Manager::HandleInterstitialClosed()
{
    // Comes before the level check, so the next ad is requested even when no level is live.
    RequestInterstitial();
    Level_Manger* level = liveLevel();
    if (!level) {
        return;
    }
    // One ad pays one reward: with both flags set, the flamethrower wins.
    if (level->isflameThrowerReward) {
        level->rewardflamethrower();
    } else if (level->isHealthReward) {
        level->givingHealthReward();
    }
}

void Ads_Manager::HandleInterstitialLeftApplication()
{
    if (interstitial) {
        interstitial->handlers = {};
    }
}

void Ads_Manager::HandleUserEarnedReward()
{
    if (Level_Manger* level = liveLevel()) {
        // Respawn comes first, then flamethrower, then health, and only one is given: with respawn
        // and health both pending, just reward() is called.
        if (level->isRespawnReward) {
            level->reward();
        } else if (level->isflameThrowerReward) {
            level->rewardflamethrower();
        } else if (level->isHealthReward) {
            level->givingHealthReward();
        }
        // A live level ends the matter here, so the menu is consulted only when there is none.
        return;
    }
    if (MainManager* menu = liveMenu(); menu && menu->isFlagReward) {
        menu->rewardflag();
    }
}

void Ads_Manager::HandleRewardedAdClosed()
{
    log("HandleRewardedAdClosed event received");
    // Must be set before the call, or RequestReward would return at once.
    reqRewardedAdVideo = true;
    RequestReward();
}

void Ads_Manager::HandleRewardedAdFailedToShow(const std::string& message)
{
    // An ad that failed to show counts as used up, so the next RequestReward is not turned away.
    reqRewardedAdVideo = true;
    if (Level_Manger* level = liveLevel(); level && level->isRespawnReward) {
        level->callFail();
    }
    log("HandleRewardedAdFailedToShow event received with message: " + message);
}

bool Ads_Manager::adOnScreen()
{
    // Only the house network can report this; with another display network, or none, the answer is
    // false.
    const auto* house = dynamic_cast<const tf::HouseAdNetwork*>(tf::AdNetworks::display());
    return house && house->showing();
}

} // namespace game
