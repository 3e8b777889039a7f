#include "game/controls/PadRumble.h"

#include "game/enemies/EbulletExplusion.h"
#include "platform/input/Gamepad.h"
#include "platform/kits/TankGun.h"

namespace game {

namespace {

// A shot is a short, light kick; a hit a heavier thud; the tank's end a long rumble.
constexpr float kShotLow = 0.25f, kShotHigh = 0.7f, kShotSeconds = 0.12f;
constexpr float kHitLow = 0.8f, kHitHigh = 0.35f, kHitSeconds = 0.25f;
constexpr float kDestroyedLow = 1, kDestroyedHigh = 0.6f, kDestroyedSeconds = 0.8f;
// At or below this the player's tank is destroyed.
constexpr float kDestroyedHealth = 5;

} // namespace

void PadRumble::start()
{
    lastLoading_ = tf::TankGun::loadingTime;
    lastHealth_ = EbulletExplusion::PHealth;
}

void PadRumble::update()
{
    const float loading = tf::TankGun::loadingTime;
    const float health = EbulletExplusion::PHealth;
    if (tf::Gamepad::connected()) {
        // The reload clock starts again from 0 at each shot.
        if (loading < lastLoading_) {
            tf::Gamepad::rumble(kShotLow, kShotHigh, kShotSeconds);
        }
        if (health < lastHealth_) {
            if (health <= kDestroyedHealth && lastHealth_ > kDestroyedHealth) {
                tf::Gamepad::rumble(kDestroyedLow, kDestroyedHigh, kDestroyedSeconds);
            } else {
                tf::Gamepad::rumble(kHitLow, kHitHigh, kHitSeconds);
            }
        }
    }
    lastLoading_ = loading;
    lastHealth_ = health;
}

} // namespace game
