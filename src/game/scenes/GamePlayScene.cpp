/*
 * Assembles the battle scene and registers it with the engine. When the scene is opened, the
 * registered callback asks battleData for the checked data, which is loaded once and then kept,
 * and passes it to buildGamePlayScene. That function creates the controller first, and the private
 * builders then make the camera, sounds, environments and tanks and store references to them in
 * the controller. Later steps read what earlier ones stored: the snowfall needs the snow's
 * position, the tanks need the HUD, and the tutorials need the camera rig.
 */
#include "game/scenes/GamePlayScene.h"

#include <iostream>

#include "game/combat/Level_Completed.h"
#include "game/combat/bulletcameraeffect.h"
#include "game/controls/PadRumble.h"
#include "game/data/DataError.h"
#include "game/data/GameData.h"
#include "game/detection/DetectionSetup.h"
#include "game/detection/FlameJet.h"
#include "game/detection/detectEnemy.h"
#include "game/level/Level_Manger.h"
#include "game/level/PinchZoom.h"
#include "game/scenes/AudioManagerObject.h"
#include "game/scenes/CompletionObjects.h"
#include "game/scenes/EnvironmentPrefab.h"
#include "game/scenes/GamePlayHud.h"
#include "game/scenes/GamePlayPanels.h"
#include "game/scenes/HudFeedback.h"
#include "game/scenes/HudKeys.h"
#include "game/scenes/HudWidgets.h"
#include "game/scenes/LevelObjects.h"
#include "game/scenes/PlayerTanks.h"
#include "game/scenes/TutorialObjects.h"
#include "game/services/Ads_Manager.h"
#include "game/services/AnalyticsManager.h"
#include "game/settings/ControlBindings.h"
#include "game/settings/GameSettings.h"
#include "game/state/GameState.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/kits/CameraShake.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/GunSightCamera.h"
#include "platform/kits/MiniMap.h"
#include "platform/kits/TankGun.h"
#include "platform/kits/TurretControlArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Vignette.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// The chase component moves the parent, while the camera is a child that the shake is given to
// work on, so the two act on different objects. Other code reaches the camera through
// mainCamParent.
tf::ChaseCamera& buildCameraRig(tf::Scene& scene, Level_Manger& m)
{
    tf::GameObject& rig = scene.createObject("MainCamParent");
    tf::ChaseCamera& chase = rig.addComponent<tf::ChaseCamera>();
    tf::GameObject& cam = rig.addChild("Main Camera");
    cam.setTag("MainCamera");
    tf::Camera& camera = cam.addComponent<tf::Camera>();
    camera.fieldOfView = 55;
    camera.farClip = 900;
    cam.addComponent<tf::Vignette>().setEnabled(false);
    cam.addComponent<tf::AudioListener>();
    rig.addComponent<tf::CameraShake>().camera = cam;
    m.mainCamParent = rig;
    return chase;
}

// Makes the scope and turret sounds and starts the list of effect sounds.
void buildLevelSounds(tf::Scene& scene, Level_Manger& m)
{
    tf::GameObject& o = scene.createObject("LevelSounds");
    m.scopeAudio = audioSource(o, "ScopeAudio", "scope", false);
    // The turret's sound is the engine clip, looped and raised in pitch.
    tf::AudioSource& turret = audioSource(o, "TurretAudio", "engine_running", false);
    turret.loop = true;
    turret.setPitch(1.6f);
    m.turrentAudio = turret;
    // This assignment replaces the whole list, so it must run before the levels' sounds are
    // appended in buildGamePlayScene.
    m.sfxsounds = {m.scopeAudio, m.turrentAudio};
}

// Copies the environments' places and looks into the controller and sets the scene's starting
// look. The render settings are global, so this must come after their reset, which would otherwise
// wipe the arcade's values.
void assignEnvironment(Level_Manger& m, const GameData& data)
{
    for (const EnvironmentData& env : data.environments) {
        m.environments.push_back(makeEnvironmentPrefab(env));
    }
    const EnvironmentData& city = data.environment(EnvironmentKind::City);
    const EnvironmentData& snow = data.environment(EnvironmentKind::Snow);
    m.snowPosition = snow.placement;
    m.arcadeposition = data.environment(EnvironmentKind::Arcade).placement;
    m.citySky = {city.sky.top, city.sky.horizon};
    m.snowSky = {snow.sky.top, snow.sky.horizon};
    m.cityColor = city.ambient;
    m.snowColor = snow.ambient;
    // The scene's own look is the arcade's: the city and the snow put theirs over it, the
    // arcade environment leaves it as it is.
    const EnvironmentData& arcade = data.environment(EnvironmentKind::Arcade);
    tf::RenderSettings::sky = {arcade.sky.top, arcade.sky.horizon};
    tf::RenderSettings::ambientLight = arcade.ambient;
    tf::RenderSettings::fog = arcade.fog.enabled;
    tf::RenderSettings::fogColor = arcade.fog.colour;
    tf::RenderSettings::fogDensity = arcade.fog.density;
    // One entry per level in the order of the data, the same order in which m.levels is filled, so
    // one index serves both.
    for (const LevelData& level : data.levels) {
        m.tankPosition.push_back(level.tankPosition);
    }
}

// Needs m.snowPosition, so assignEnvironment must have run. The emitter hangs 30 above the snow
// environment's position.
void buildSnowfall(tf::Scene& scene, Level_Manger& m)
{
    tf::GameObject& o = scene.createObject("SnowParticle");
    o.transform().setPosition(m.snowPosition.position + tf::Vec3(0, 30, 0));
    tf::ParticleSettings flakes = tf::ParticlePresets::snowfall(160, 160);
    // Prewarming makes the air full of flakes as soon as the snow is switched on, instead of
    // starting empty.
    flakes.prewarm = true;
    o.addComponent<tf::ParticleSystem>(flakes);
    o.setActive(false);
    m.snowParticle = o;
}

// The first object of that name in root's tree, active or not.
tf::GameObject* findInTree(tf::GameObject& root, std::string_view name)
{
    tf::GameObject* found = nullptr;
    root.forEachInTree(true, [&](const tf::GameObject& o) {
        // The callback cannot end the walk, so testing found first is what keeps the first match
        // and not the last.
        if (!found && o.name() == name) {
            // The walk hands out const references, but root itself is not const, so removing it
            // here is allowed. The result stays null when no object has the name.
            found = const_cast<tf::GameObject*>(&o);
        }
    });
    return found;
}

// The mission map and bullet-camera decision rides the turret, its volume the player's view
// ahead; only the chosen tank is ever active, so the scene has one live instance.
void addMissionView(tf::GameObject& turret, tf::GameObject& destroyText)
{
    // As a child of the turret, the volume turns with the gun and not with the hull.
    tf::GameObject& view = turret.addChild("MissionView");
    tf::BoxCollider& box = view.addComponent<tf::BoxCollider>(tf::Vec3(80, 30, 170));
    // The box is 170 long and its centre lies 90 ahead, so it reaches from 5 to 175 in front of
    // the turret, and 40 to either side.
    box.setCenter({0, 6, 90});
    // A trigger reports what enters it without blocking tanks or shells.
    box.setTrigger(true);
    view.addComponent<bulletcameraeffect>().destroytext = destroyText;
}

// Built once and shared by the mission views of all tanks.
tf::GameObject& buildDestroyText(tf::GameObject& canvas)
{
    tf::GameObject& o = hud::text(canvas, "DestroyText", {{0.5f, 0.22f}, {800, 60}},
                                  "Target in sight: destroy it", 38)
                            .gameObject();
    o.setActive(false);
    return o;
}

// Wires each player tank to the HUD and lists its parts in the controller. The canvas, turret area
// and crosshair in hud must be set, as they are used unchecked.
void assignTanks(tf::Scene& scene, Level_Manger& m, const GameData& data, const HudObjects& hud,
                 tf::GameObject& destroyText)
{
    // May be null if the HUD has no object of that name; it is passed on as a pointer.
    tf::GameObject* fireButton = findInTree(*hud.canvas, "Firebtn");
    tf::TurretControlArea& area = *hud.turretArea->getComponent<tf::TurretControlArea>();
    for (const PlayerTankObjects& t : buildPlayerTanks(scene, data.tanks)) {
        detectEnemy& detector = addDetectionVolume(*t.root, *t.turret, fireButton);
        t.flameParticles->addComponent<FlameJet>().detector = detector;
        // Puts the flame on a layer of its own, which the minimap is told to hide in
        // buildGamePlayScene.
        t.flameParticles->getComponent<tf::ParticleSystem>()->layer = FlameJet::kLayer;
        addMissionView(*t.turret, destroyText);
        // The gun sight is the view that pinches: its field of view lies in the pinch's range.
        t.gunSight->addComponent<PinchZoom>();
        t.gunSight->getComponent<tf::GunSightCamera>()->crosshair = *hud.sightCrosshair;
        // These six lists run in parallel: the same index means the same tank in each. Add to all
        // of them in this loop or none, or the controller would mix parts of different tanks.
        m.playerTanks.emplace_back(t.root);
        m.mainGun.emplace_back(t.turret);
        m.dashboardCam.emplace_back(t.gunSight);
        m.victoryEffects.emplace_back(t.victoryEffect);
        m.flameParticles.emplace_back(t.flameParticles);
        m.fireeffect.emplace_back(t.fireEffect);
        // The tanks are built inactive, so the search must include inactive objects to find the
        // gun. All guns share the one turret area.
        t.root->getComponentInChildren<tf::TankGun>(true)->turretArea = area;
    }
}

// Holds the one message that battleData writes and battleDataError returns. Being a local static,
// it is constructed on first use, whichever of them is called first.
std::string& lastError()
{
    static std::string error;
    return error;
}

} // namespace

void buildGamePlayScene(tf::Scene& scene, const GameData& data)
{
    // The key list and the battle's keys follow the player's bindings.
    ControlBindings::load();
    // Clears what the previous scene left in the global render settings; it must come before
    // assignEnvironment writes the new look.
    tf::RenderSettings::reset();
    tf::RenderSettings::holdLastFrame = true;
    buildAudioManager(scene);
    scene.createObject("AnalyticsManager").addComponent<AnalyticsManager>();
    scene.createObject("Ads_Manager").addComponent<Ads_Manager>();

    tf::GameObject& managerObject = scene.createObject("Level_Manger");
    Level_Manger& m = managerObject.addComponent<Level_Manger>();
    Level_Completed& completion = managerObject.addComponent<Level_Completed>();
    managerObject.addComponent<HudKeys>();
    managerObject.addComponent<PadRumble>();

    // Has to run before the tutorials are built, which look up the camera through m.mainCamParent.
    buildCameraRig(scene, m);
    // The HUD is laid out by the touch settings.
    GameSettings::load();
    const HudObjects hud = buildGamePlayHud(scene, m);
    tf::GameObject& mapObject = scene.createObject("MiniMap");
    tf::MiniMap& map = mapObject.addComponent<tf::MiniMap>();
    map.viewRect = tf::Ref<tf::RectTransform>(hud.mapRect);
    m.map = map;
    // The field is a bit mask, so the layer's number is shifted into place: layer 3, for instance,
    // would be 1u << 3 = 8.
    map.hiddenLayers = 1u << FlameJet::kLayer;
    buildLevelSounds(scene, m);
    assignEnvironment(m, data);
    buildSnowfall(scene, m);
    assignTanks(scene, m, data, hud, buildDestroyText(*hud.canvas));
    // Only what this battle can show is built: every other level is a scene's worth of objects
    // that the physics, the lookups and the teardown would walk for nothing.
    const int opened = GameState::openedLevel();
    const std::vector<tf::GameObject*> levels = buildLevelObjects(scene, data.levels, opened);
    std::vector<tf::GameObject*> shown;
    std::vector<LevelData> shownData;
    // Picks the levels this battle can show. Index i must mean the same level in levels and
    // data.levels, and shown and shownData are filled together so that they stay in step too.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levelShownWith(data.levels[i].number, opened)) {
            shown.push_back(levels[i]);
            shownData.push_back(data.levels[i]);
        }
    }
    // All levels go into m.levels, not just the shown ones, so that its indices keep matching the
    // data. Each pointer is used unchecked and must not be null.
    for (tf::GameObject* level : levels) {
        m.levels.emplace_back(level);
        // The props' effect sounds (blasts, pickup chimes) take the level's effects volume;
        // enemy turrets set their own when they start.
        for (tf::AudioSource* sound : level->getComponentsInChildren<tf::AudioSource>(true)) {
            m.sfxsounds.emplace_back(sound);
        }
    }
    buildCompletionObjects(*hud.canvas, completion, levels);
    // Gets the full data, not shownData, because an arcade battle moves on through waves whose
    // cards all exist already. The cards must have been built with the HUD by now.
    setWaveObjectives(m, data.levels);
    buildTutorialDirectors(*hud.root, *m.mainCamParent->getComponentInChildren<tf::Camera>(), shown,
                           shownData);
    buildHudFeedback(*hud.canvas, *hud.root, hud.mapRect, data.levels);
}

// The data stays cached for the life of the program, so reopening the battle does not read the
// files again. A failure is not cached: a later call tries once more, and success then clears the
// message. Only DataError is caught; other exceptions pass to the caller.
std::shared_ptr<const GameData> battleData()
{
    static std::shared_ptr<const GameData> cached;
    if (!cached) {
        try {
            cached = std::make_shared<const GameData>(loadGameData());
            lastError().clear();
        } catch (const DataError& e) {
            lastError() = e.what();
            std::cerr << "treadfall: " << e.what() << '\n';
            tf::Application::quit();
        }
    }
    return cached;
}

// Returns a reference to the shared string, so its text changes with a later load; copy it to keep
// it.
const std::string& battleDataError()
{
    return lastError();
}

// The data is fetched when the scene is built, not at registration, so bad data shows up when the
// battle is opened. The pointer held in the condition keeps the data alive during the build.
void registerGamePlayScene(tf::Engine& engine)
{
    engine.registerScene(kGamePlaySceneIndex, kGamePlaySceneName, [](tf::Scene& scene) {
        if (const std::shared_ptr<const GameData> data = battleData()) {
            buildGamePlayScene(scene, *data);
        }
    });
}

} // namespace game
