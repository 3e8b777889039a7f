/*
 * Adds the battle's feedback to the HUD: the level briefing, aiming ring, arrows to enemies out of
 * view, and hit marker. Each builder creates the images or texts, then gives references to them to
 * the component that drives them. The briefing lives on the HUD root itself, while the ring and
 * the arrows sit on the canvas and follow the root through showWith. The hit marker has no such
 * link.
 */
#include "game/scenes/HudFeedback.h"

#include "game/data/LevelData.h"
#include "game/scenes/HudWidgets.h"
#include "game/scenes/LevelBriefing.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/GameObject.h"
#include "platform/kits/AimReticle.h"
#include "platform/kits/HitIndicator.h"
#include "platform/kits/OffscreenMarkers.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Prepares the intro words and enemy slots of the numbered missions in advance, so the component
// needs no level data later. Levels 1 to 50 get an entry, and 51 upwards are skipped.
void buildBriefing(tf::GameObject& hudRoot, const std::vector<LevelData>& levels)
{
    LevelBriefing& briefing = hudRoot.addComponent<LevelBriefing>();
    for (const LevelData& l : levels) {
        if (l.number > 50) {
            continue; // the arcade's waves have their own counters and cards
        }
        LevelBriefing::Level entry{l.number, levelIntro(l), {}};
        for (const EnemyData& e : l.enemies) {
            entry.slots.push_back(e.slot);
        }
        // The entry is local to this pass of the loop, so it can be moved rather than copying its
        // slot list.
        briefing.levels.push_back(std::move(entry));
    }
    // Both texts start empty and are left for the briefing to fill.
    tf::Text& intro = hud::text(hudRoot, "LevelIntro", {{0.5f, 0}, {900, 56}, {0, 150}, {0.5f, 0}},
                                "", 38);
    intro.outline = true;
    briefing.intro = tf::Ref<tf::Text>(intro);
    tf::Text& left = hud::text(hudRoot, "EnemiesLeft", {{0, 0}, {280, 30}, {24, 60}, {0, 0}}, "",
                               22, true, tf::TextAlign::Left);
    left.outline = true;
    briefing.enemiesLeft = tf::Ref<tf::Text>(left);
}

// The layer stays active and just its arrow is hidden, so the component and the sound on the layer
// can still work while no hit is shown.
void buildHitMarker(tf::GameObject& canvas)
{
    tf::GameObject& layer = hud::fill(canvas, "HitMarker");
    tf::HitIndicator& hit = layer.addComponent<tf::HitIndicator>();
    tf::Image& arrow = hud::image(layer, "HitArrow", {{0.5f, 0.5f}, {90, 60}},
                                  tf::Color{1, 0.18f, 0.1f, 0.9f});
    arrow.texture = tf::ProceduralTextures::arrowHead(32);
    // The arrow lies near the middle of the screen and must not take touches when it appears.
    arrow.raycastTarget = false;
    arrow.gameObject().setActive(false);
    hit.arrow = tf::Ref<tf::Image>(arrow);
    tf::AudioSource& clang = layer.addComponent<tf::AudioSource>();
    clang.clip = tf::SoundBank::shared().get("hit");
    // Keeps the clang from sounding as soon as the scene starts; it has to be played explicitly.
    clang.playOnAwake = false;
}

// The chase view's aiming ring, under the HUD's controls and gone with them.
void buildAimReticle(tf::GameObject& canvas, tf::GameObject& hudRoot)
{
    tf::GameObject& layer = hud::fill(canvas, "AimLayer");
    tf::AimReticle& aim = layer.addComponent<tf::AimReticle>();
    // The anchor is the top left corner and the pivot the ring's centre, so an offset set later is
    // the screen point that the ring surrounds. The first colour comes from the component, which
    // must therefore be created before the ring.
    tf::Image& ring = hud::image(layer, "AimReticle", {{0, 0}, {64, 64}, {0, 0}, {0.5f, 0.5f}},
                                 aim.clear);
    ring.texture = tf::ProceduralTextures::reticle(64);
    ring.raycastTarget = false;
    ring.gameObject().setActive(false);
    aim.ring = tf::Ref<tf::Image>(ring);
    aim.showWith = tf::Ref<tf::GameObject>(hudRoot);
}

} // namespace

// The layers are added from the bottom up: aiming ring, enemy arrows, then the hit marker above
// both.
void buildHudFeedback(tf::GameObject& canvas, tf::GameObject& hudRoot, tf::RectTransform* mapRect,
                      const std::vector<LevelData>& levels)
{
    buildBriefing(hudRoot, levels);
    buildAimReticle(canvas, hudRoot);
    // Gone under the panels with the HUD, and never over the map.
    tf::OffscreenMarkers& arrows =
        hud::fill(canvas, "EnemyArrows").addComponent<tf::OffscreenMarkers>();
    arrows.showWith = tf::Ref<tf::GameObject>(hudRoot);
    arrows.avoid = tf::Ref<tf::RectTransform>(mapRect);
    buildHitMarker(canvas);
}

} // namespace game
