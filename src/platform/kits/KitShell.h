#pragma once

#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace tf {

// The kit's plain shell: it flies under physics, and at its first contact, or when its
// lifetime is over, it explodes: the explosion effect at its position, a push to every body
// within explosionRadius, and the shell is destroyed. The game puts its own shell component on
// its shells instead; this one lets the kit be tried on its own.
class KitShell final : public Component {
public:
    KitShell() = default;

    std::shared_ptr<const Prefab> explosionEffect;
    float explosionForce = 300000;
    float explosionRadius = 5;
    float lifeTimeOfTheBullet = 5;
    float lifeTime = 0;
    // Called with what the shell struck, before it explodes.
    std::function<void(GameObject& struck)> onHit;

    bool exploded() const { return exploded_; }
    void explode();

    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    bool exploded_ = false;
};

} // namespace tf
