#include "game/detection/FlameJet.h"

#include <algorithm>
#include <cmath>

#include "game/detection/detectEnemy.h"
#include "game/enemies/EnemySlotStatics.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace game {

namespace {

// How wide the jet may fan out at its far end, whatever its length.
constexpr float kEndRadius = 2.5f;

} // namespace

float FlameJet::targetReach() const
{
    float reach = restingReach;
    const detectEnemy* d = detector.get();
    if (!d) {
        return reach;
    }
    const tf::Vec3 from = transform().position();
    for (int slot = 1; slot <= kEnemySlotCount; ++slot) {
        const EnemySlotFields f = enemySlotFields(slot);
        tf::Vec3 at;
        if (*f.flame && !*f.dead && d->lastSeenAt(slot, at)) {
            reach = std::max(reach, glm::length(at - from));
        }
    }
    return std::min(reach, longestReach);
}

void FlameJet::update()
{
    tf::ParticleSystem* jet = gameObject().getComponent<tf::ParticleSystem>().get();
    if (jet && jet->isEmitting()) {
        throwTo(*jet, targetReach());
    }
}

void FlameJet::throwTo(tf::ParticleSystem& jet, float reach) const
{
    tf::ParticleSettings& s = jet.settings;
    const float life = 0.5f * (s.lifetimeMin + s.lifetimeMax);
    const float speed = reach / life;
    s.speedMin = speed * 0.9f;
    s.speedMax = speed * 1.1f;
    s.coneAngle = glm::degrees(std::atan2(kEndRadius, reach));
    // A long jet needs bigger puffs to read as one stream from behind the tank.
    const float scale = std::clamp(reach / restingReach, 1.0f, 4.0f);
    s.sizeMin = 0.35f * scale;
    s.sizeMax = 0.55f * scale;
}

} // namespace game
