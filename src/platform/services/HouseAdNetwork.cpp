/*
 * Simulates an ad network inside the process, with one slot on screen shared by videos and display
 * ads. A display ad goes through requestLoad(), waits in loading_ until tick() finds it due, and
 * takes the slot in present(); a video has no ad object and takes it in show(). Time moves only
 * through tick(), which also carries out the scripted Finish and Skip answers. A shown ad leaves
 * the slot through end(), reached from tick(), skip() or close(), which frees the slot first and
 * then reports the outcome.
 */
#include "platform/services/HouseAdNetwork.h"

#include <algorithm>

#include "platform/core/Application.h"

namespace tf {

namespace {

// The one placement isReady() accepts; show() fails for another name.
constexpr const char* kPlacement = "rewardedVideo";

bool reachable()
{
    return Application::internetReachability() != Application::Reachability::NotReachable;
}

// Calls a copy of a handler, so that it may unsubscribe or replace its own ad.
template <class F, class... A> void fire(const F& handler, A&&... args)
{
    if (F copy = handler) {
        copy(std::forward<A>(args)...);
    }
}

} // namespace

std::optional<AdAnswer> parseAdAnswer(const std::string& text)
{
    if (text == "player") {
        return AdAnswer::Player;
    }
    if (text == "finish") {
        return AdAnswer::Finish;
    }
    if (text == "skip") {
        return AdAnswer::Skip;
    }
    if (text == "fail") {
        return AdAnswer::Fail;
    }
    if (text == "never") {
        return AdAnswer::Never;
    }
    return std::nullopt;
}

// What the network keeps of one display ad while it loads and while it is shown.
class HouseAdNetwork::Ad {
public:
    // The network is held by reference and must outlive its ads.
    explicit Ad(HouseAdNetwork& network, Kind kind) : network(network), kind(kind) {}
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    virtual void loadedNow() = 0;
    virtual void loadFailed(const std::string& why) = 0;
    virtual void showFailed(const std::string& why) = 0;
    virtual void opened() = 0;
    virtual void ended(bool watched) = 0;

    HouseAdNetwork& network;
    Kind kind;
    // Set by requestLoad() before the ad enters loading_; tick() reads it without checking.
    std::optional<double> loadAt;
    bool loaded = false;
    // Set once the ad takes the screen and not cleared, so isLoaded() turns false and a second
    // show fails.
    bool used = false;
};

namespace {

// shared_from_this() needs an object already owned by a shared_ptr, so ads are made with
// make_shared in createInterstitial().
class HouseInterstitial final : public InterstitialAd,
                                public HouseAdNetwork::Ad,
                                public std::enable_shared_from_this<HouseInterstitial> {
public:
    explicit HouseInterstitial(HouseAdNetwork& n) : Ad(n, HouseAdNetwork::Kind::Interstitial) {}

    void load() override { network.requestLoad(shared_from_this()); }
    bool isLoaded() const override { return loaded && !used; }
    void show() override { network.present(kind, shared_from_this()); }

    void loadedNow() override { fire(handlers.loaded); }
    // InterstitialAd has no failure handlers, so a failed load or show passes silently and the
    // caller sees only isLoaded().
    void loadFailed(const std::string&) override {}
    void showFailed(const std::string&) override {}
    void opened() override {}
    void ended(bool) override { fire(handlers.closed); }
};

class HouseRewarded final : public RewardedAd,
                            public HouseAdNetwork::Ad,
                            public std::enable_shared_from_this<HouseRewarded> {
public:
    explicit HouseRewarded(HouseAdNetwork& n) : Ad(n, HouseAdNetwork::Kind::Rewarded) {}

    void load() override { network.requestLoad(shared_from_this()); }
    bool isLoaded() const override { return loaded && !used; }
    void show() override { network.present(kind, shared_from_this()); }

    void loadedNow() override { fire(handlers.loaded); }
    void loadFailed(const std::string& why) override { fire(handlers.failedToLoad, why); }
    void showFailed(const std::string& why) override { fire(handlers.failedToShow, why); }
    void opened() override { fire(handlers.opening); }
    // The reward comes before closed, so a closing handler can already tell whether it was earned.
    void ended(bool watched) override
    {
        if (watched) {
            fire(handlers.userEarnedReward);
        }
        fire(handlers.closed);
    }
};

} // namespace

void HouseAdNetwork::initialize(const std::string& /*appId*/)
{
    displayInitialized_ = true;
}

std::shared_ptr<InterstitialAd> HouseAdNetwork::createInterstitial(const std::string& /*unit*/)
{
    return std::make_shared<HouseInterstitial>(*this);
}

std::shared_ptr<RewardedAd> HouseAdNetwork::createRewarded(const std::string& /*unit*/)
{
    return std::make_shared<HouseRewarded>(*this);
}

void HouseAdNetwork::initialize(const std::string& /*gameId*/, bool /*testMode*/)
{
    videoInitialized_ = true;
    // The first video is ready one load delay after this call; end() sets the next time after each
    // video.
    videoReadyAt_ = now_ + kLoadDelay;
}

bool HouseAdNetwork::isReady(const std::string& placement) const
{
    // An ad of either sort on screen makes the video unavailable, as does losing the network after
    // it became ready.
    return placement == kPlacement && videoInitialized_ && videoReadyAt_ &&
           now_ >= *videoReadyAt_ && !showing_ && reachable();
}

void HouseAdNetwork::show(const std::string& placement, std::function<void(ShowResult)> done)
{
    if (!isReady(placement) || answer_ == AdAnswer::Fail) {
        if (done) {
            done(ShowResult::Failed);
        }
        return;
    }
    // done is dropped uncalled and the slot stays free, so isReady() still holds afterwards.
    if (answer_ == AdAnswer::Never) {
        return;
    }
    // Without a ready time isReady() stays false until end() starts the next load.
    videoReadyAt_.reset();
    videoDone_ = std::move(done);
    showing_ = Showing{Kind::Video, now_};
}

void HouseAdNetwork::requestLoad(const std::shared_ptr<Ad>& ad)
{
    // Fails at once, inside the caller's load(), so handlers must be set before it.
    if (!reachable()) {
        ad->loadFailed("the network is not reachable");
        return;
    }
    ad->loadAt = now_ + kLoadDelay;
    // Held weakly: dropping the ad object cancels its load.
    loading_.push_back(ad);
}

void HouseAdNetwork::present(Kind kind, const std::shared_ptr<Ad>& ad)
{
    if (showing_ || !ad->loaded || ad->used) {
        ad->showFailed(showing_ ? "another ad is on screen" : "no ad is loaded");
        return;
    }
    if (answer_ == AdAnswer::Fail) {
        ad->showFailed("the ad failed to show");
        return;
    }
    if (answer_ == AdAnswer::Never) {
        return;
    }
    // The state is complete before opened() runs, so the handler already finds the ad on screen.
    ad->used = true;
    shownAd_ = ad;
    showing_ = Showing{kind, now_};
    ad->opened();
}

void HouseAdNetwork::tick(double now)
{
    now_ = now;
    // Due ads are collected first and told afterwards, since a handler may call load() and so push
    // onto loading_ while it is being filtered. The strong pointers also keep each ad alive
    // through its handlers.
    std::vector<std::shared_ptr<Ad>> due;
    std::erase_if(loading_, [&](const std::weak_ptr<Ad>& w) {
        const std::shared_ptr<Ad> ad = w.lock();
        if (!ad) {
            return true;
        }
        // An ad requested at 10.0 has loadAt 11.5: a tick at 11.4 keeps it waiting, one at 11.5
        // takes it.
        if (*ad->loadAt > now_) {
            return false;
        }
        due.push_back(ad);
        return true;
    });
    for (const std::shared_ptr<Ad>& ad : due) {
        if (reachable()) {
            ad->loaded = true;
            ad->loadedNow();
        } else {
            ad->loadFailed("the network is not reachable");
        }
    }
    if (!showing_) {
        return;
    }
    // For a clip started at 20.0, Finish ends it at the first tick from 25.0 on and Skip from 21.0
    // on. With Player, tick() leaves it up until skip() or close().
    if (answer_ == AdAnswer::Finish && clipLeft() <= 0) {
        end(true);
    } else if (answer_ == AdAnswer::Skip && now_ - showing_->startedAt >= kScriptedSkipAfter) {
        end(false);
    }
}

double HouseAdNetwork::clipLeft() const
{
    return showing_ ? std::max(0.0, showing_->startedAt + kClipLength - now_) : 0.0;
}

bool HouseAdNetwork::closable() const
{
    return showing_ && (showing_->kind == Kind::Interstitial || clipLeft() <= 0);
}

void HouseAdNetwork::skip()
{
    if (showing_) {
        end(false);
    }
}

void HouseAdNetwork::close()
{
    if (closable()) {
        // A rewarded ad gets here only with its clip over, so it counts as watched; an
        // interstitial closed early passes false, which it ignores.
        end(clipLeft() <= 0);
    }
}

void HouseAdNetwork::end(bool watched)
{
    const Kind kind = showing_->kind;
    // Freed before any callback, so a handler may show another ad straight away.
    showing_.reset();
    if (kind == Kind::Video) {
        videoReadyAt_ = now_ + kLoadDelay;
        if (std::function<void(ShowResult)> done = std::move(videoDone_)) {
            done(watched ? ShowResult::Finished : ShowResult::Skipped);
        }
        return;
    }
    // Kept alive here: the closing handler usually replaces the ad it belongs to.
    const std::shared_ptr<Ad> ad = std::move(shownAd_);
    ad->ended(watched);
}

} // namespace tf
