/*
 * Builds the opening scene: camera, audio manager, ad service object, loader and a canvas with the
 * emblem, title and progress bar. SplashLoading is where the parts meet: it is given the ad
 * object, the list of warm-up steps and the bar and label it reports on. The steps are only stored
 * while the scene is built, not run. registerSplashScene ties the builder to the scene's index and
 * name.
 */
#include "game/scenes/SplashScene.h"

#include <string>

#include "game/frontend/SplashLoading.h"
#include "game/frontend/donotdestroy.h"
#include "game/scenes/AudioManagerObject.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/HudWidgets.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/MenuScene.h"
#include "game/services/Ads_Manager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using hud::Place;

// A tank in profile made of rounded shapes, the game's emblem.
void emblem(tf::GameObject& canvas)
{
    tf::GameObject& e = hud::node(canvas, "Emblem", {{0.5f, 0.5f}, {360, 150}, {0, -150}});
    hud::image(e, "Tracks", {{0.5f, 1}, {330, 52}, {0, -10}, {0.5f, 1}},
               tf::Color::fromHex(0x2a2d2a), 26);
    // Six wheels 50 apart, from -125 to 125, so the row is centred on the tracks. A corner radius
    // of half the size makes each a circle.
    for (int i = 0; i < 6; ++i) {
        hud::image(e, "Wheel", {{0.5f, 1}, {34, 34}, {-125.0f + 50.0f * float(i), -19}, {0.5f, 1}},
                   tf::Color::fromHex(0x55594f), 17);
    }
    // Negative y goes up from the emblem's bottom edge. The hull spans 58 to 102, overlapping the
    // tracks (10 to 62) and the turret (from 98) by 4, so no gap shows between them.
    hud::image(e, "Hull", {{0.5f, 1}, {290, 44}, {0, -58}, {0.5f, 1}}, tf::Color::fromHex(0x5b6b3a),
               12);
    hud::image(e, "Turret", {{0.5f, 1}, {140, 48}, {-20, -98}, {0.5f, 1}},
               tf::Color::fromHex(0x6a7b45), 20);
    hud::image(e, "Barrel", {{0.5f, 1}, {150, 12}, {115, -120}, {0.5f, 1}},
               tf::Color::fromHex(0x4a5530), 6);
}

void progress(tf::GameObject& canvas, SplashLoading& loader)
{
    tf::GameObject& bar = hud::node(canvas, "Progress", {{0.5f, 1}, {560, 18}, {0, -96}});
    hud::image(bar, "Track", {{0.5f, 0.5f}, {560, 18}}, menu::colour::track, 9);
    // The fill has the track's size and place, so it is added after the track to lie on top. It
    // starts at 0 to agree with the label's "LOADING 0%".
    tf::Image& fill = hud::image(bar, "Fill", {{0.5f, 0.5f}, {560, 18}}, menu::colour::play, 9);
    fill.fillMethod = tf::FillMethod::Horizontal;
    fill.setFillAmount(0);
    loader.progressBar = fill;
    loader.progressText = hud::text(canvas, "ProgressText", {{0.5f, 1}, {560, 40}, {0, -140}},
                                    "LOADING 0%", 22);
}

// A sound is made the first time it is mixed; with sound on, that is done here.
void warmSound(const std::string& name)
{
    if (tf::AudioSystem::get().deviceOpen()) {
        if (const tf::AudioClipPtr clip = tf::SoundBank::shared().get(name)) {
            // Called for its side effect of making the samples; the result is dropped. A name the
            // bank has no clip for is passed over.
            clip->samples();
        }
    }
}

void warmEffects()
{
    for (const std::string& name : tf::SoundBank::shared().names()) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: "music_menu" gives 0 and is skipped.
        if (name.rfind("music_", 0) != 0) {
            warmSound(name);
        }
    }
}

// Nothing runs here; the loader keeps the steps. Music tracks need steps of their own because
// warmEffects leaves out names starting with "music_", so a further track has to be added to this
// list.
void warmUp(SplashLoading& loader)
{
    // What the menu and the battle would otherwise make while the player waits on them.
    loader.warmUp = {
        [] { warmEffects(); },
        [] { warmSound("music_menu"); },
        [] { warmSound("music_battle"); },
        [] { battleData(); },
        [] { menuData(); },
    };
}

} // namespace

void buildSplashScene(tf::Scene& scene)
{
    // These settings are global and outlive a scene, so values set by an earlier one would
    // otherwise carry over.
    tf::RenderSettings::reset();
    tf::Camera& camera = scene.createObject("SplashCamera").addComponent<tf::Camera>();
    camera.clearFlags = tf::Camera::ClearFlags::SolidColor;
    camera.backgroundColor = tf::Color::fromHex(0x0c1218);
    buildAudioManager(scene);

    tf::GameObject& ads = scene.createObject("AdsManager");
    ads.addComponent<Ads_Manager>().setEnabled(false);
    ads.addComponent<donotdestroy>();

    SplashLoading& loader = scene.createObject("SplashLoading").addComponent<SplashLoading>();
    loader.adsManager = ads;
    warmUp(loader);

    tf::GameObject& canvas = scene.createObject("SplashCanvas");
    canvas.addComponent<tf::Canvas>();
    menu::backdrop(canvas);
    emblem(canvas);
    hud::text(canvas, "Title", {{0.5f, 0.5f}, {900, 110}, {0, 20}}, "TREADFALL", 92);
    hud::text(canvas, "Tagline", {{0.5f, 0.5f}, {900, 40}, {0, 90}}, "TANK BATTLE", 26, false);
    progress(canvas, loader);
}

void registerSplashScene(tf::Engine& engine)
{
    engine.registerScene(kSplashSceneIndex, kSplashSceneName, buildSplashScene);
}

} // namespace game
