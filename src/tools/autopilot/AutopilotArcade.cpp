// What the autopilot does between arcade waves: the health refill a player buys while the
// countdown to the next wave runs.
#include <iostream>

#include "game/level/Level_Manger.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/autopilot/AutopilotControls.h"

namespace tools {

namespace {

constexpr int kRefillPrice = 1000;
// In a wave, a refill only this low and past the clocked openings (the last arrival is at
// 19 s): holding the wave's object back ends its timed sequences.
constexpr float kEmergencyHealth = 40;
constexpr float kOpeningsOver = 25;

bool shown(const tf::Ref<tf::GameObject>& obj)
{
    return obj && obj->activeInHierarchy();
}

} // namespace

bool Autopilot::buyHealth(game::Level_Manger& level, float now)
{
    if (level.openedLevel <= 50) {
        return false;
    }
    if (shown(level.gethealthPanel)) {
        // The panel holds the wave's level object back: buy once, or close when the coins
        // are short (its notice shows).
        if (shown(level.notenoughtHealth)) {
            AutopilotControls::tap("CloseHealthBtn");
        } else if (!refillAsked_ && AutopilotControls::tap("BuyHealthBtn")) {
            refillAsked_ = true;
            ++refillsBought_;
            std::cerr << "treadfall: autopilot: bought health for " << kRefillPrice
                      << " coins in level " << level.openedLevel << '\n';
        }
        return true;
    }
    refillAsked_ = false;
    // Best while the countdown runs (the counts read "-"): the won wave's level object, which
    // the refill holds back for a moment, has no enemy left to hold, and the clocked openings
    // of the coming wave have not begun. Within a wave, only to stay alive.
    const bool countingDown = level.enemycount && level.enemycount->text == "-";
    const tf::Slider* bar = level.phealthsliderArcadeMode.get();
    const bool nearlyDead = bar && bar->value() < kEmergencyHealth &&
                            now - levelStart_ > kOpeningsOver;
    const int attempt = level.openedLevel * 2 + (countingDown ? 0 : 1);
    if ((countingDown || nearlyDead) && shown(level.AdHealth) && refillsTried_ != attempt) {
        refillsTried_ = attempt;
        return AutopilotControls::tap("AdHealthBtn");
    }
    return false;
}

} // namespace tools
