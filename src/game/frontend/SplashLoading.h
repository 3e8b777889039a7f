#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {
struct AsyncOperation;
class Image;
class Text;
} // namespace tf

namespace game {

// The splash's loader: at start it loads the main menu with its activation held, enables the
// ad service 0.3 s and again 1.2 s later, and lets the menu in at 2.5 s. Meanwhile it does the
// start-up work the menu needs, one piece per frame, and its bar shows how much of that work
// and of the menu's load is done, never running ahead of the time left to the activation.
class SplashLoading final : public tf::Component {
public:
    SplashLoading() = default;

    static constexpr int menuSceneIndex = 1;
    static constexpr float firstAdsEnable = 0.3f;
    static constexpr float secondAdsEnable = 1.2f;
    static constexpr float menuActivation = 2.5f;

    std::shared_ptr<tf::AsyncOperation> async;
    // The object that carries the ad service, enabled by the splash.
    tf::Ref<tf::GameObject> adsManager;
    tf::Ref<tf::Image> progressBar;
    tf::Ref<tf::Text> progressText;
    // Start-up work, one piece per frame.
    std::vector<std::function<void()>> warmUp;

    void start() override;
    void update() override;

    // The share shown on the bar, 0 to 1.
    float progress() const;

private:
    void enableAdsService();
    void activateMenu();
    void showProgress();

    std::size_t warmed_ = 0;
    double startedAt_ = 0;
};

} // namespace game
