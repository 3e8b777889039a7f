#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/StaticReset.h"

namespace tf {

// A display network's full-screen ad. Handlers are the subscriptions: a cleared handler is
// not called. One ad object is shown once; a new one is made for the next.
class InterstitialAd {
public:
    struct Handlers {
        std::function<void()> loaded;
        std::function<void()> closed;
        std::function<void()> leftApplication;
    };
    virtual ~InterstitialAd() = default;

    Handlers handlers;

    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

// A display network's rewarded ad: the reward is earned by watching it to its end.
class RewardedAd {
public:
    struct Handlers {
        std::function<void()> loaded;
        std::function<void(const std::string&)> failedToLoad;
        std::function<void()> opening;
        std::function<void(const std::string&)> failedToShow;
        std::function<void()> userEarnedReward;
        std::function<void()> closed;
    };
    virtual ~RewardedAd() = default;

    Handlers handlers;

    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

// A network serving full-screen and rewarded ads for the units of one application.
class DisplayNetwork {
public:
    virtual ~DisplayNetwork() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unit) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& unit) = 0;
    // The network's published units that always serve test ads.
    virtual std::string testInterstitialUnit() const = 0;
    virtual std::string testRewardedUnit() const = 0;
};

// How a shown video ended.
enum class ShowResult { Failed, Skipped, Finished };

// A network serving videos by placement name.
class VideoNetwork {
public:
    virtual ~VideoNetwork() = default;
    virtual bool isSupported() const = 0;
    virtual bool isInitialized() const = 0;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::string& placement) const = 0;
    virtual void show(const std::string& placement, std::function<void(ShowResult)> done) = 0;
};

// The networks this run serves ads through; none installed means no ad is ever available.
class AdNetworks {
public:
    static void install(std::shared_ptr<DisplayNetwork> display,
                        std::shared_ptr<VideoNetwork> video)
    {
        display_ = std::move(display);
        video_ = std::move(video);
    }
    static DisplayNetwork* display() { return display_.get(); }
    static VideoNetwork* video() { return video_.get(); }
    static void reset() { install(nullptr, nullptr); }

private:
    inline static std::shared_ptr<DisplayNetwork> display_;
    inline static std::shared_ptr<VideoNetwork> video_;
    inline static StaticReset resetHook{&AdNetworks::reset};
};

} // namespace tf
