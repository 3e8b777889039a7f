/*
 * Counts shell hits down to a single wrecking, while the bar is refreshed from health in each late
 * update.
 */
#include "app/KitDemoTarget.h"

#include "platform/core/GameObject.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/kits/MapIcon.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"

namespace tf {

void KitDemoTarget::hit()
{
    // A wreck ignores further hits, so the tilt and the smoke are applied once.
    if (health <= 0) {
        return;
    }
    // From 100 the hits leave 65, 30 and -5, so the third one wrecks it.
    health -= shotDamage;
    if (health <= 0) {
        wreck();
    }
}

void KitDemoTarget::lateUpdate()
{
    if (FloatingLabel* l = gameObject().getComponentInChildren<FloatingLabel>(true).get()) {
        l->value = health / fullHealth;
    }
}

void KitDemoTarget::wreck()
{
    // Clears the overshoot, so the bar's share ends at 0 and not below.
    health = 0;
    if (Transform* body = transform().find("Body")) {
        body->gameObject().getComponent<MeshRenderer>()->material.color = Color::fromHex(0x2b2b2b);
    }
    transform().rotate(Vec3(0, 0, 8));
    if (MapIcon* icon = MapIcon::findOn(gameObject()).get()) {
        icon->destroyIcon();
    }
    if (FloatingLabel* l = gameObject().getComponentInChildren<FloatingLabel>().get()) {
        l->gameObject().setActive(false);
    }
    // A child of the target, so the smoke shares its tilt.
    GameObject& smoke = gameObject().addChild("Smoke");
    smoke.transform().setLocalPosition(Vec3(0, 1.5f, 0));
    smoke.addComponent<ParticleSystem>(ParticlePresets::smoke());
}

} // namespace tf
