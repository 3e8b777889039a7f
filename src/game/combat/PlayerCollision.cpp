#include "game/combat/PlayerCollision.h"

#include <string>

#include "game/enemies/EbulletExplusion.h"
#include "game/level/Level_Manger.h"
#include "game/state/GameState.h"
#include "game/tutorial/Demo.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

tf::GameObject& firstChild(const tf::GameObject& o)
{
    return *o.children().at(0);
}

} // namespace

void PlayerCollision::onTriggerEnter(tf::Collider& other)
{
    if (!other.gameObject().compareTag("Demo")) {
        return;
    }
    const std::string& name = gameObject().name();
    tf::guarded([&] {
        if (name == "joystickLeft") {
            if (Demo::instance) {
                Demo::instance->joystickLeftDemo();
            }
        } else if (name == "joystickStop") {
            if (Demo::instance) {
                Demo::instance->joystickStopDemo();
            }
        } else if (name == "airstrikepickup") {
            takeAirstrike(other);
        } else if (name == "healthpickup") {
            takeHealth();
        } else if (name == "FlameThrowerPickUp") {
            takeFlame();
        }
    });
}

void PlayerCollision::releaseEffect()
{
    tf::GameObject& effect = firstChild(gameObject());
    effect.setParent(nullptr);
    effect.setActive(true);
}

void PlayerCollision::hideVisible()
{
    gameObject().parent()->setActive(false);
}

void PlayerCollision::takeHealth()
{
    releaseEffect();
    if (EbulletExplusion::PHealth <= kHealthLimit) {
        EbulletExplusion::PHealth += kHealthGain;
    }
    hideVisible();
}

void PlayerCollision::takeFlame()
{
    Level_Manger& m = *Level_Manger::instance;
    m.firebtnRefill->setActive(false);
    m.firebtn->getComponent<tf::Button>()->setInteractable(true);
    // With no charge left the fuel gauge stands empty, and an empty gauge ends a charge the
    // moment the button is pressed: the picked-up charge comes with a full one.
    if (m.fire_Fill && m.fire_Fill->fillAmount() <= 0) {
        m.fire_Fill->setFillAmount(1);
    }
    // Released like the others: left under the pickup, it went with it before it was seen.
    releaseEffect();
    GameState::setFirethrower(GameState::firethrower() + 1);
    m.firecounttxt->text = std::to_string(GameState::firethrower());
    hideVisible();
}

void PlayerCollision::takeAirstrike(const tf::Collider& other)
{
    if (!Demo::instance) {
        return;
    }
    releaseEffect();
    hideVisible();
    other.gameObject().parent()->getComponent<tf::Rigidbody>()->setKinematic(true);
    Demo::instance->airstrikePicked();
}

} // namespace game
