#include "game/services/Ads_Manager.h"

#include "game/level/Level_Manger.h"
#include "platform/core/Engine.h"

namespace game {

void Ads_Manager::awake()
{
    if (Instance && Instance.get() != this) {
        tf::destroy(gameObject());
        return;
    }
    Instance = tf::Ref<Ads_Manager>(this);
    tf::dontDestroyOnLoad(gameObject());
}

bool Ads_Manager::IsInternetConnection()
{
    isInternet = false;
    return isInternet;
}

void Ads_Manager::ShowRewardedVideoAd()
{
    // No video can be ready: a respawn that waits for one is refused, as when the device is
    // unreachable, so the player is not left in front of a window that can never pay.
    Level_Manger* level = Level_Manger::instance.get();
    if (!IsInternetConnection() && level && level->isRespawnReward) {
        level->callFail();
    }
}

void Ads_Manager::ShowInterstitial()
{
    // Unreachable: nothing is shown and nothing is paid.
    IsInternetConnection();
}

} // namespace game
