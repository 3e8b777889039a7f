#pragma once

#include "platform/core/Component.h"

namespace game {

// A decoy zone: the player's tank entering or leaving its sphere volume makes the enemies lose
// the player (EnemyShooting::gotyou cleared) until a turret's range sees the tank again. The
// zone then switches its volume off, so it acts once.
class dummyareacol : public tf::Component {
public:
    dummyareacol() = default;

    void onTriggerEnter(tf::Collider& other) override;
    void onTriggerExit(tf::Collider& other) override;

private:
    void lose(const tf::Collider& other);
};

} // namespace game
