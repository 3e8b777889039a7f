/*
 * Looks up the level manager once at start, then uses it on contact to swap panel 0 for panel 3
 * after stopping sound and game time.
 */
#include "game/enemies/waterlevelfailed.h"

#include "game/level/Level_Manger.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace game {

void waterlevelfailed::start()
{
    manager = tf::findObjectOfType<Level_Manger>();
}

void waterlevelfailed::onTriggerEnter(tf::Collider& other)
{
    // The tag is Player, not the Ptank that dummyareacol tests.
    if (!other.gameObject().compareTag("Player")) {
        return;
    }
    tf::AudioListener::setPaused(true);
    manager->hideonPause();
    tf::Time::setTimeScale(0);
    manager->AllPanels.at(0)->setActive(false);
    manager->AllPanels.at(3)->setActive(true);
}

} // namespace game
