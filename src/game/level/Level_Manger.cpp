/*
 * Builds a battle level from the stored level and tank numbers, then feeds its HUD. awake mends
 * the stored choice, places the environment, puts the tank on its pose, switches on the level's
 * props and bakes the enemies' mesh. start then fills the HUD and binds the joystick to the tank
 * awake chose. Delayed calls lift the loading panel and show the map, while update copies the
 * shared player health and reload time to the indicators. The build steps run in separate
 * tf::guarded calls, so a failure ends its own step and the next one still runs.
 */
#include "game/level/Level_Manger.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "game/audio/soundManager.h"
#include "game/data/EnvironmentData.h"
#include "game/data/LevelData.h"
#include "game/enemies/EbulletExplusion.h"
#include "game/level/LevelNavMesh.h"
#include "game/services/AnalyticsManager.h"
#include "game/state/StateKeys.h"
#include "game/tutorial/Demo.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/kits/Joystick.h"
#include "platform/kits/MiniMap.h"
#include "platform/kits/TankController.h"
#include "platform/kits/TankGun.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr float kStartHealth = 150;
// A third more than the 150 of a normal start; awake widens the arcade slider's range to match.
constexpr float kDoubleHealth = 200;
// The reload indicator is full after the catalogue's reload time of 3 s.
constexpr float kReloadSeconds = 3;

// Dereferences obj without a test, so the callers here reach it through tf::guarded.
void setActive(const tf::Ref<tf::GameObject>& obj, bool active)
{
    obj->setActive(active);
}

// A store edited by hand or left by an older build may name a level or tank the scene has
// none of. Each is mended on its own (level 1, tank 0) and written back, so every component
// that reads the store agrees; a good level keeps its level when only the tank is bad.
void checkStoredChoice(int tankCount)
{
    const int level = tf::Prefs::getInt(keys::openedLevel);
    if (level < 1 || level > kLevelCount) {
        std::cerr << "treadfall: stored level " << level << " is not playable (levels 1 to "
                  << kLevelCount << "); opening level 1\n";
        tf::Prefs::setInt(keys::openedLevel, 1);
    }
    const int tank = tf::Prefs::getInt(keys::tank);
    // A scene without a tank list has no tank 0 to fall back on either.
    if (tankCount > 0 && (tank < 0 || tank >= tankCount)) {
        std::cerr << "treadfall: stored tank " << tank << " is not playable (tanks 0 to "
                  << tankCount - 1 << "); driving tank 0\n";
        tf::Prefs::setInt(keys::tank, 0);
    }
}

} // namespace

void Level_Manger::awake()
{
    instance = tf::Ref<Level_Manger>(this);
    EbulletExplusion::PHealth = kStartHealth;
    if (tf::Prefs::getInt(keys::doubleHealth) == 1) {
        EbulletExplusion::PHealth = kDoubleHealth;
        tf::guarded(
            [&] { slider2->getComponentInChildren<tf::Slider>(true)->setRange(0, kDoubleHealth); });
    }
    // Has to come before openedLevel is read below and the tank in setPlayer, so that both see the
    // mended numbers.
    checkStoredChoice(int(playerTanks.size()));
    openedLevel = tf::Prefs::getInt(keys::openedLevel);
    tf::guarded([&] { setActive(loadingPanel, true); });
    tf::guarded([&] { setEnvironment(); });
    tf::guarded([&] { setPlayer(); });
    tf::guarded([&] { loadLevel(); });
}

void Level_Manger::setEnvironment()
{
    // A level number without an environment of its own is played in the city.
    switch (environmentForLevel(openedLevel).value_or(EnvironmentKind::City)) {
    case EnvironmentKind::City:
        cityEnv();
        break;
    case EnvironmentKind::Snow:
        snowEnv();
        break;
    case EnvironmentKind::Arcade:
        arcadeEnv();
        break;
    }
}

tf::GameObject& Level_Manger::placeEnvironment(int index, const tf::Vec3& position)
{
    tf::GameObject& copy = tf::instantiate(environments.at(std::size_t(index)), position);
    copy.setActive(true);
    env = tf::Ref<tf::GameObject>(copy);
    return copy;
}

void Level_Manger::cityEnv()
{
    placeEnvironment(0, tf::Vec3(0));
    tf::RenderSettings::sky = citySky;
    // The render settings are static, so the city switches the fog off explicitly instead of
    // relying on it being off; snowEnv turns it on.
    tf::RenderSettings::fog = false;
    tf::RenderSettings::ambientLight = cityColor;
}

void Level_Manger::snowEnv()
{
    placeEnvironment(1, snowPosition.position);
    setActive(snowParticle, true);
    tf::RenderSettings::sky = snowSky;
    tf::RenderSettings::fog = true;
    tf::RenderSettings::ambientLight = snowColor;
}

// Places the copy only: sky, fog and ambient light stay as they were.
void Level_Manger::arcadeEnv()
{
    placeEnvironment(2, arcadeposition.position);
}

// Moves whichever copy placeEnvironment stored last, even if it is not the snow one.
void Level_Manger::setSnowEn()
{
    tf::guarded([&] {
        env->transform().setPosition(snowPosition.position);
        env->setActive(true);
    });
}

void Level_Manger::setPlayer()
{
    // A stored index the scene has no tank for plays the first tank rather than none.
    currentPlayer = tf::Prefs::getInt(keys::tank);
    if (currentPlayer < 0 || currentPlayer >= int(playerTanks.size())) {
        currentPlayer = 0;
    }
    PlayerTank = playerTanks.at(std::size_t(currentPlayer));
    // Poses are listed by level number - 1, so level 1 takes index 0; the clamp sends a number
    // outside 1 to kLevelCount to the nearest end.
    const Pose& pose = tankPosition.at(std::size_t(std::clamp(openedLevel, 1, kLevelCount) - 1));
    PlayerTank->transform().setPosition(pose.position);
    PlayerTank->transform().setEulerAngles(pose.eulerAngles());
    PlayerTank->setActive(true);
    if (tf::Ref<tf::ChaseCamera> chase = tf::findObjectOfType<tf::ChaseCamera>()) {
        chase->target = PlayerTank;
        // Cuts to the new target at once; otherwise the view would ease over from where the camera
        // stood.
        chase->snap();
    }
    map->target = PlayerTank;
}

void Level_Manger::loadLevel()
{
    // The props must be active before the bake below, which takes the scene's colliders as they
    // stand.
    levels.at(std::size_t(std::clamp(openedLevel, 1, kLevelCount) - 1))->setActive(true);
    // The enemies drive on the ground of this environment around this level's props.
    bakeLevelNavMesh(gameObject().scene());
    invoke(&Level_Manger::hideLoadingPanel, 1.0f);
}

// Runs 1 s after loadLevel and queues the map for 1.5 s later, so the map appears about 2.5 s
// after the load.
void Level_Manger::hideLoadingPanel()
{
    tf::guarded([&] {
        setActive(loadingPanel, false);
        invoke(&Level_Manger::showMap, 1.5f);
        if (soundManager::instance) {
            soundManager::instance->playBGAudio(false, true);
        }
    });
}

void Level_Manger::showMap()
{
    tf::guarded([&] {
        map->setEnabled(true);
        map->gameObject().setActive(true);
    });
}

void Level_Manger::start()
{
    scene1 = tf::Engine::current().activeScene().name();
    // Time scale and flags are set outside the guarded block, so a failure in the HUD set-up
    // cannot skip them. isNotFail is static and would otherwise keep the last battle's value.
    tf::Time::setTimeScale(1);
    isNotFail = true;
    stopFire = false;
    tf::guarded([&] {
        Main_Camera = tf::findObjectOfType<tf::ChaseCamera>();
        UIAudio = soundManager::instance->SFXSoundVolumeAudio;
        handlesfxsoundVolume();

        // The first start on a store grants two flame charges and records that, so later starts
        // keep the count that is left. It comes before firevalue and the text are read, so the
        // grant shows at once.
        if (tf::Prefs::getInt(keys::firstTimeFire) != 1) {
            tf::Prefs::setInt(keys::firethrower, 2);
            tf::Prefs::setInt(keys::firstTimeFire, 1);
        }
        // The flamethrower lesson counts its own charges; the text still shows the store's.
        firevalue = openedLevel == 3 ? 2 : tf::Prefs::getInt(keys::firethrower);
        firecounttxt->text = std::to_string(tf::Prefs::getInt(keys::firethrower));

        // Arcade levels begin at 51, so level 51 shows wave 1 and level 53 shows wave 3.
        wavecount->text = std::to_string(openedLevel - 50);
        aboveArrows.clear();
        for (tf::FloatingLabel* label : tf::FloatingLabel::findAll()) {
            aboveArrows.emplace_back(label);
        }
        camIndex = 0;
        zoomed = false;
        // The map stays hidden until the delayed showMap brings it back.
        setMapObjectActive(false);
        tf::AudioListener::setPaused(false);

        const bool arcade = openedLevel > 50;
        setActive(slider1, !arcade);
        setActive(slider2, arcade);
        setActive(wavetext, arcade);
        setActive(enemytext, arcade);

        // Needs PlayerTank, which setPlayer assigned during awake.
        tf::Joystick& stick = *joystick->getComponent<tf::Joystick>();
        stick.bind(PlayerTank->getComponent<tf::TankController>().get(),
                   PlayerTank->getComponentInChildren<tf::TankGun>(true).get());
        triggerAnalytics(0);
    });
}

void Level_Manger::update()
{
    const float health = EbulletExplusion::PHealth;
    // Either slider may be unassigned. Both are written whatever the mode, since start only
    // chooses which one is seen.
    if (phealthslider) {
        phealthslider->setValue(health);
    }
    if (phealthsliderArcadeMode) {
        phealthsliderArcadeMode->setValue(health);
    }
    if (reloadimage) {
        // A loadingTime of 1.5 gives 0.5, a half-filled indicator.
        reloadimage->setFillAmount(tf::TankGun::loadingTime / kReloadSeconds);
    }
}

// Copies the volume once: a later change of volumevalue reaches the sources only when this is
// called again. It has no guard of its own and leans on the caller's.
void Level_Manger::handlesfxsoundVolume()
{
    const float volume = soundManager::instance->volumevalue;
    for (const tf::Ref<tf::AudioSource>& source : sfxsounds) {
        source->setVolume(volume);
    }
}

void Level_Manger::playButtnClickSound()
{
    tf::guarded([&] { UIAudio->play(); });
}

void Level_Manger::setMapObjectActive(bool active)
{
    map->gameObject().setActive(active);
}

// Switches the label components, whereas hideeverything switches their objects, so neither undoes
// the other's hiding. Labels created after start are not in aboveArrows and stay untouched.
void Level_Manger::setLabelsEnabled(bool enabled)
{
    // The early levels leave the labels to the tutorial and the enemy waves.
    if (tf::Prefs::getInt(keys::openedLevel) <= 10) {
        return;
    }
    for (const tf::Ref<tf::FloatingLabel>& label : aboveArrows) {
        label->setEnabled(enabled);
    }
}

void Level_Manger::hideonPause()
{
    tf::guarded([&] {
        setActive(AllPanels.at(0), false);
        setMapObjectActive(false);
        setLabelsEnabled(false);
    });
}

void Level_Manger::showonResume()
{
    tf::guarded([&] {
        setActive(AllPanels.at(0), true);
        setMapObjectActive(true);
        setLabelsEnabled(true);
    });
}

// The image goes off now and returns with its animation 0.5 s later in skullAnim, so a repeated
// call starts from hidden again.
void Level_Manger::playSkullAnim()
{
    tf::guarded([&] {
        setActive(skullImage, false);
        invoke(&Level_Manger::skullAnim, 0.5f);
    });
}

void Level_Manger::skullAnim()
{
    tf::guarded([&] {
        setActive(skullImage, true);
        skullImage->getComponent<tf::Animation>()->play();
    });
}

// The effects are listed per tank, so currentPlayer picks one, not the level.
void Level_Manger::callCompleteAnimation()
{
    tf::guarded([&] { setActive(victoryEffects.at(std::size_t(currentPlayer)), true); });
}

// Passes the press on to the tutorial; with no live Demo it does nothing.
void Level_Manger::airstrikeClicked()
{
    if (Demo::instance) {
        Demo::instance->airstrikeClicked();
    }
}

// The analytics service is optional: without it each index is ignored, so callers need no test.
void Level_Manger::triggerAnalytics(int index)
{
    if (!AnalyticsManager::analytics) {
        return;
    }
    switch (index) {
    case 0:
        AnalyticsManager::analytics->levelStartAnalytics();
        break;
    case 1:
        AnalyticsManager::analytics->levelCompleteAnalytics();
        break;
    case 2:
        AnalyticsManager::analytics->levelFailAnalytics();
        break;
    default:
        break;
    }
}

} // namespace game
