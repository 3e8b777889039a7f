/*
 * Builds a pickup from its name. The name picks a Kind, whose colour then runs through the model,
 * the ground ring, the sparkle and the popup text, so one pickup reads as one colour throughout.
 * The model sits on the outer object, while the trigger and the effect hang below it on a child of
 * the same name. Everything is assembled first and the outer object is switched off last, ready to
 * be activated when the pickup is due.
 */
#include "game/scenes/PickupObjects.h"

#include "game/combat/PlayerCollision.h"
#include "game/enemies/destroy.h"
#include "game/frontend/TextEffects.h"
#include "game/scenes/HudWidgets.h"
#include "game/scenes/MapMarks.h"
#include "game/scenes/PropObjects.h"
#include "game/scenes/SceneShapes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/GameObject.h"
#include "platform/kits/MapIcon.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using tf::PrimitiveType;

// What differs between pickups apart from the model. The popup points at a string literal, so
// copies of a Kind stay valid for the whole run.
struct Kind {
    tf::Color colour;
    const char* popup = "";
};

// Names must match exactly, including case. Any name other than the first two becomes an
// airstrike, and buildPickup() repeats the same tests to choose the model, so a new kind has to be
// added in both places.
Kind kindOf(const std::string& name)
{
    if (name == "healthpickup") {
        return {tf::Color::fromHex(0x5fd35f), "Health pack"};
    }
    if (name == "FlameThrowerPickUp") {
        return {tf::Color::fromHex(0xff8a3d), "Flamethrower +1"};
    }
    return {tf::Color::fromHex(0x4fc3f7), "Airstrike ready"};
}

void healthCrate(tf::GameObject& v, tf::Color mark)
{
    shape(v, "Crate", PrimitiveType::BevelBox, {0, 0.7f, 0}, tf::Vec3(1.4f),
          tf::Color::fromHex(0xecece6));
    tf::Material cross = glow(mark);
    for (const float side : {-1.0f, 1.0f}) {
        shape(v, "Cross", PrimitiveType::Box, {0, 0.7f, side * 0.71f}, {0.9f, 0.3f, 0.02f}, cross);
        shape(v, "Cross", PrimitiveType::Box, {0, 0.7f, side * 0.71f}, {0.3f, 0.9f, 0.02f}, cross);
    }
    shape(v, "CrossTop", PrimitiveType::Box, {0, 1.41f, 0}, {0.9f, 0.02f, 0.3f}, cross);
    shape(v, "CrossTop", PrimitiveType::Box, {0, 1.41f, 0}, {0.3f, 0.02f, 0.9f}, cross);
}

void flameCanister(tf::GameObject& v, tf::Color mark)
{
    // A cylinder is twice its y scale tall: 0.8 centred at 0.8 runs from the ground to 1.6, where
    // the cap takes over.
    shape(v, "Canister", PrimitiveType::Cylinder, {0, 0.8f, 0}, {1.0f, 0.8f, 1.0f},
          tf::Color::fromHex(0xc0392b));
    shape(v, "Cap", PrimitiveType::Cylinder, {0, 1.7f, 0}, {0.45f, 0.12f, 0.45f},
          tf::Color::fromHex(0x2b2b2b));
    shape(v, "Flame", PrimitiveType::Cone, {0, 0.9f, 0.52f}, {0.35f, 0.5f, 0.05f}, glow(mark));
}

void airstrikeBeacon(tf::GameObject& v, tf::Color mark)
{
    shape(v, "Case", PrimitiveType::BevelBox, {0, 0.5f, 0}, {1.6f, 1.0f, 1.1f},
          tf::Color::fromHex(0x3b4a55));
    // The mast runs from 1.0, the top of the case, to 2.6, and the beacon sits over its end.
    shape(v, "Mast", PrimitiveType::Cylinder, {0.5f, 1.8f, 0}, {0.06f, 0.8f, 0.06f},
          tf::Color::fromHex(0x222222));
    shape(v, "Beacon", PrimitiveType::Sphere, {0.5f, 2.65f, 0}, tf::Vec3(0.35f), glow(mark));
    shape(v, "Wing", PrimitiveType::Box, {0, 1.01f, 0}, {1.2f, 0.02f, 0.3f}, glow(mark));
}

// The effect shown when the pickup is taken: a rising sparkle and a chime where it stood, and
// a short message typed at the top of the screen; it removes itself.
void buildEffect(tf::GameObject& pickup, const Kind& kind)
{
    tf::GameObject& effect = pickup.addChild("Effect");
    tf::ParticleSettings sparkle = tf::ParticlePresets::explosion();
    sparkle.bursts = {{0, 30}};
    sparkle.speedMin = 2;
    sparkle.speedMax = 5;
    sparkle.sizeMin = 0.25f;
    sparkle.sizeMax = 0.5f;
    // Positive y, so the sparks are pulled upwards instead of falling.
    sparkle.gravity = tf::Vec3(0, 3, 0);
    // Each spark starts white, reaches the pickup's colour at 30% of its life and then fades to
    // fully transparent.
    sparkle.colorOverLife = {{0, {1, 1, 1, 1}}, {0.3f, kind.colour}, {1, {1, 1, 1, 0}}};
    effect.addComponent<tf::ParticleSystem>(sparkle);
    tf::AudioSource& chime = effect.addComponent<tf::AudioSource>();
    chime.clip = tf::SoundBank::shared().get("pickup");
    // Ties the chime to the effect being switched on, so taking the pickup needs no separate call
    // for the sound.
    chime.playOnAwake = true;

    tf::GameObject& popup = effect.addChild("Popup");
    popup.addComponent<tf::Canvas>().sortOrder = 5;
    tf::Text& words = hud::text(popup, "PopupText", {{0.5f, 0.78f}, {700, 60}}, kind.popup, 40);
    words.outline = true;
    words.color = kind.colour;
    words.gameObject().addComponent<TextEffects>().setEnabled(false);
    effect.addComponent<destroy>();
    effect.setActive(false);
}

} // namespace

tf::GameObject& buildPickup(tf::GameObject& level, const std::string& name, const tf::Vec3& at)
{
    const Kind kind = kindOf(name);
    // The visible object carries the pickup's name too: it is what a lesson or a wreck shows.
    tf::GameObject& visible = level.addChild(name);
    // `at` is a world position, so it holds even if the level object is itself moved.
    visible.transform().setPosition(at);
    if (name == "healthpickup") {
        healthCrate(visible, kind.colour);
    } else if (name == "FlameThrowerPickUp") {
        flameCanister(visible, kind.colour);
    } else {
        airstrikeBeacon(visible, kind.colour);
    }
    // A soft ring on the ground makes the pickup easy to spot across a street.
    tf::Material ring = glow(kind.colour);
    ring.color.a = 0.35f;
    ring.transparent = true;
    // The disc spans 0.01 to 0.05 above the ground, clear of the ground plane so that the two
    // surfaces do not flicker.
    shape(visible, "Ring", PrimitiveType::Cylinder, {0, 0.03f, 0}, {3.0f, 0.02f, 3.0f}, ring);

    // On the map a yellow diamond: neither the enemies' red dot nor the player's blue arrow.
    visible.addComponent<tf::MapIcon>(mapMarks::kPickup, tf::MapIconShape::Diamond, 4.5f);

    tf::GameObject& pickup = visible.addChild(name);
    tf::BoxCollider& reach = pickup.addComponent<tf::BoxCollider>(tf::Vec3(3, kTankReach + 1, 3));
    // Half the height lifts the box so that its bottom rests on the ground: with a kTankReach of 5
    // it would be 6 tall, centred at 3, and span 0 to 6. It has to be this tall to meet the plate
    // above a tank's turret.
    reach.setCenter({0, (kTankReach + 1) / 2, 0});
    reach.setTrigger(true);
    pickup.addComponent<PlayerCollision>();
    // The effect has to be the trigger object's first child, so add no other child to it before
    // this call.
    buildEffect(pickup, kind);
    visible.setActive(false);
    return visible;
}

} // namespace game
