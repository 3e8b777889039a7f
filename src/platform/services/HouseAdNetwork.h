#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AdNetworks.h"

namespace tf {

// How a run answers the ads it is shown: by the player's buttons, or scripted, so that tests
// and the autopilot can take each path.
enum class AdAnswer {
    Player, // Skip and Close on the ad's screen
    Finish, // watched to the end, then closed
    Skip,   // skipped (closed) a second in
    Fail,   // the show fails at once; a full-screen ad shows nothing and never reports
    Never,  // the request is swallowed: nothing is shown and nothing ever reports back
};

// "player", "finish", "skip", "fail" or "never".
std::optional<AdAnswer> parseAdAnswer(const std::string& text);

// The desktop's own ad network, behind both interfaces: it serves the game's house ads, one
// short clip shown full screen with a countdown. Ads load a little after they are asked for
// and only while the network is reachable. Time is the real clock (the game's may be stopped
// behind an ad), given by tick(); the screen that draws the clip reads showing() and passes on
// the player's Skip and Close.
class HouseAdNetwork final : public DisplayNetwork, public VideoNetwork {
public:
    enum class Kind { Video, Interstitial, Rewarded };
    struct Showing {
        Kind kind = Kind::Video;
        double startedAt = 0;
    };

    // Real seconds from a request to a loaded ad, and the clip's length.
    static constexpr double kLoadDelay = 1.5;
    static constexpr double kClipLength = 5.0;
    static constexpr double kScriptedSkipAfter = 1.0;

    explicit HouseAdNetwork(AdAnswer answer = AdAnswer::Player) : answer_(answer) {}

    // DisplayNetwork
    void initialize(const std::string& appId) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unit) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& unit) override;
    std::string testInterstitialUnit() const override { return "house-test-interstitial"; }
    std::string testRewardedUnit() const override { return "house-test-rewarded"; }

    // VideoNetwork
    bool isSupported() const override { return true; }
    bool isInitialized() const override { return videoInitialized_; }
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement) const override;
    void show(const std::string& placement, std::function<void(ShowResult)> done) override;

    // Advances loads, scripted answers and the clip to the real time now.
    void tick(double now);
    double now() const { return now_; }

    // The ad on screen, if any, and the seconds its clip has left.
    const std::optional<Showing>& showing() const { return showing_; }
    double clipLeft() const;
    // The player's buttons: Skip ends the ad before its end (a video is Skipped, a rewarded ad
    // earns nothing); Close ends it once the clip is over (a full-screen ad closes at any time).
    void skip();
    void close();
    bool closable() const;

    AdAnswer answer() const { return answer_; }
    void setAnswer(AdAnswer answer) { answer_ = answer; }

    // The network's side of one display ad; its ad objects load and show through these.
    class Ad;
    void requestLoad(const std::shared_ptr<Ad>& ad);
    void present(Kind kind, const std::shared_ptr<Ad>& ad);

private:
    void end(bool watched);

    AdAnswer answer_;
    double now_ = 0;
    bool displayInitialized_ = false;
    bool videoInitialized_ = false;
    std::optional<double> videoReadyAt_;
    std::optional<Showing> showing_;
    std::shared_ptr<Ad> shownAd_;
    std::function<void(ShowResult)> videoDone_;
    std::vector<std::weak_ptr<Ad>> loading_;
};

} // namespace tf
