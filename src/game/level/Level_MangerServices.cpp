#include "game/level/Level_Manger.h"
#include "game/services/Ads_Manager.h"
#include "game/services/CustomAds.h"
#include "game/services/ScreenshotShare.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void Level_Manger::waitForAdAnswer()
{
    stopSequence(adWait);
    adWait = startSequence(adAnswerWatch());
}

void Level_Manger::adAnswered()
{
    stopSequence(adWait);
    adWait = {};
}

tf::Sequence Level_Manger::adAnswerWatch()
{
    // Real seconds without an ad on screen: one being watched is an answer on its way.
    float waited = 0;
    while (waited < adAnswerTimeout) {
        co_await tf::nextFrame();
        if (!Ads_Manager::adOnScreen()) {
            waited += tf::Time::unscaledDeltaTime();
        }
    }
    adWait = {};
    giveUpOnAd();
}

void Level_Manger::giveUpOnAd()
{
    // The request never answered: the level comes back as it was, nothing paid, and the
    // refill can be asked for again.
    tf::guarded([&] {
        levels.at(std::size_t(openedLevel - 1))->setActive(true);
        setMapObjectActive(true);
        Adtxtfire->setActive(false);
        if (isflameThrowerReward && firevalue <= 0) {
            firebtnRefill->setActive(true);
        }
    });
}

void Level_Manger::showPromotion(bool shown)
{
    tf::guarded([&] {
        adsPanel->setActive(shown);
        if (CustomAds* promotion = ads.get()) {
            if (shown) {
                promotion->switchAds(adsImg);
            } else {
                promotion->stopSwitchingAds();
            }
        }
    });
}

void Level_Manger::Share()
{
    ScreenshotShare::install().share("Level " + std::to_string(openedLevel) +
                                     " cleared in Treadfall");
}

} // namespace game
