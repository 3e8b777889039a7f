/*
 * Covers the menu's load with a progress bar while start-up work runs. start() begins the load and
 * schedules the timed calls, and each update() runs at most one piece of work and redraws the bar.
 * The clock alone releases the menu; the progress shown plays no part in it.
 */
#include "game/frontend/SplashLoading.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/services/Ads_Manager.h"
#include "platform/core/EngineLog.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Progress at which a held load has finished and waits to be let in.
constexpr float kHeldProgress = 0.9f;

} // namespace

void SplashLoading::start()
{
    tf::Time::setTimeScale(1);
    startedAt_ = tf::Time::timeAsDouble();
    async = tf::SceneManager::loadSceneAsync(menuSceneIndex);
    // Holds the loaded menu back until activateMenu() sets this to true.
    async->allowSceneActivation = false;
    invoke(&SplashLoading::enableAdsService, firstAdsEnable);
    invoke(&SplashLoading::enableAdsService, secondAdsEnable);
    invoke(&SplashLoading::activateMenu, menuActivation);
    showProgress();
}

void SplashLoading::update()
{
    if (warmed_ < warmUp.size()) {
        // Counted first: a piece that fails is not tried again every frame.
        const std::size_t piece = warmed_++;
        warmUp[piece]();
    }
    showProgress();
}

void SplashLoading::enableAdsService()
{
    tf::guarded([&] { adsManager->getComponent<Ads_Manager>()->setEnabled(true); });
}

void SplashLoading::activateMenu()
{
    async->allowSceneActivation = true;
}

float SplashLoading::progress() const
{
    const float load = async ? std::min(async->progress / kHeldProgress, 1.0f) : 0.0f;
    // The load counts as one more piece, which also keeps the divisor above zero when warmUp is
    // empty. With 2 of 4 pieces done and async->progress at 0.45, load is 0.5 and work is 2.5 / 5
    // = 0.5; 1 s after the start, time is 0.4 and the bar shows that.
    const float work = (float(warmed_) + load) / float(warmUp.size() + 1);
    const float time = float(tf::Time::timeAsDouble() - startedAt_) / menuActivation;
    return std::clamp(std::min(work, time), 0.0f, 1.0f);
}

void SplashLoading::showProgress()
{
    const float p = progress();
    if (tf::Image* bar = progressBar.get()) {
        bar->setFillAmount(p);
    }
    if (tf::Text* text = progressText.get()) {
        text->text = "LOADING " + std::to_string(int(std::floor(p * 100))) + "%";
    }
}

} // namespace game
