#pragma once

#include <string>
#include <vector>

#include "game/data/Pose.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"
#include "platform/core/StaticReset.h"
#include "platform/render/RenderSettings.h"

namespace tf {
class AudioSource;
class ChaseCamera;
class FloatingLabel;
class Image;
class MiniMap;
class Slider;
class Text;
} // namespace tf

namespace game {

class CustomAds;

// The battle level's controller and hub: builds the level from "OpenedLevel" and "Tank" when
// the scene is created, runs the HUD, and is what every other battle component reaches through
// `instance`. Scene references are assigned by the scene builder; the controller never creates
// them.
class Level_Manger : public tf::Component {
public:
    Level_Manger() = default;

    // The live controller (may outlive its scene: test it before use).
    inline static tf::Ref<Level_Manger> instance;
    // True while the player's tank is alive.
    inline static bool isNotFail = true;

    // Runtime state.
    int openedLevel = 0;
    int currentPlayer = 0;
    tf::Ref<tf::GameObject> PlayerTank;
    std::string scene1;
    bool levelFailed = false;
    bool isFailed = false;
    bool levelCompleted = false;
    bool airstrikeDone = false;
    bool stopFire = false;
    int firevalue = 0;
    int camIndex = 0;
    bool z = false;
    bool zoomed = false;
    // The view chosen last is the gun sight rather than a chase view.
    bool gunSight = false;
    // A demo camera has the screen: views chosen meanwhile show once it gives it back.
    bool viewHeld = false;
    // The rig pitch the scope zoom took off the view camera, given back when it zooms out.
    float scopePitch = 0;
    int counter = 5;
    // Every floating label of the scene, taken at start.
    std::vector<tf::Ref<tf::FloatingLabel>> aboveArrows;
    tf::Ref<tf::ChaseCamera> Main_Camera;
    bool isflameThrowerReward = false;
    bool isRespawnReward = false;
    bool isHealthReward = false;
    tf::SequenceHandle flameRoutine;
    // A flamethrower or health ad that has not answered in this many real seconds (none on
    // screen meanwhile) is given up: the level comes back unpaid.
    float adAnswerTimeout = 30;
    tf::SequenceHandle adWait;

    // Scene references. Per-tank lists are indexed by currentPlayer, per-level lists by
    // level number - 1.
    std::vector<Pose> tankPosition;
    std::vector<tf::Ref<tf::GameObject>> playerTanks;
    std::vector<tf::Ref<tf::GameObject>> levels;
    // 0 city, 1 snow, 2 arcade; environment objects are built from these.
    std::vector<tf::Prefab> environments;
    Pose snowPosition;
    Pose arcadeposition;
    tf::SkyGradient citySky;
    tf::SkyGradient snowSky;
    tf::Color cityColor;
    tf::Color snowColor;
    tf::Ref<tf::GameObject> snowParticle;
    tf::Ref<tf::GameObject> loadingPanel;
    tf::Ref<tf::GameObject> hidePanel;
    // 0 HUD, 1 pause, 2 level complete, 3 fail, 4 unused, 5 loading to menu, 6 damage flash.
    std::vector<tf::Ref<tf::GameObject>> AllPanels;
    std::vector<tf::Ref<tf::GameObject>> pauseAnimated;
    tf::Ref<tf::GameObject> joystick;
    tf::Ref<tf::MiniMap> map;
    tf::Ref<tf::GameObject> mainCamParent;
    std::vector<tf::Ref<tf::GameObject>> dashboardCam;
    tf::Ref<tf::Slider> phealthslider;
    tf::Ref<tf::Slider> phealthsliderArcadeMode;
    tf::Ref<tf::GameObject> slider1;
    tf::Ref<tf::GameObject> slider2;
    tf::Ref<tf::GameObject> wavetext;
    tf::Ref<tf::GameObject> enemytext;
    tf::Ref<tf::Text> wavecount;
    tf::Ref<tf::Text> enemycount;
    tf::Ref<tf::Image> reloadimage;
    tf::Ref<tf::AudioSource> UIAudio;
    std::vector<tf::Ref<tf::AudioSource>> sfxsounds;
    tf::Ref<tf::AudioSource> scopeAudio;
    tf::Ref<tf::AudioSource> turrentAudio;
    tf::Ref<tf::GameObject> skullImage;
    std::vector<tf::Ref<tf::GameObject>> victoryEffects;
    std::vector<tf::Ref<tf::GameObject>> flameParticles;
    std::vector<tf::Ref<tf::GameObject>> fireeffect;
    std::vector<tf::Ref<tf::GameObject>> mainGun;
    tf::Ref<tf::Text> firecounttxt;
    tf::Ref<tf::Text> Moneytext;
    tf::Ref<tf::GameObject> adsPanel;
    tf::Ref<CustomAds> ads;
    std::vector<tf::Ref<tf::GameObject>> adsImg;
    // The environment copy built at creation, which setSnowEn moves.
    tf::Ref<tf::GameObject> env;

    // Fail, respawn and consumables.
    tf::Ref<tf::GameObject> defeatPanel;
    tf::Ref<tf::GameObject> respwanPanel;
    tf::Ref<tf::GameObject> respawnAnim;
    tf::Ref<tf::GameObject> firebtn;
    tf::Ref<tf::GameObject> firebtnRefill;
    tf::Ref<tf::GameObject> fireRefillPanel;
    tf::Ref<tf::GameObject> firefillbtn;
    tf::Ref<tf::GameObject> Adtxtfire;
    tf::Ref<tf::GameObject> adtxt;
    tf::Ref<tf::GameObject> coinsWarningFlame;
    tf::Ref<tf::GameObject> AdHealth;
    tf::Ref<tf::GameObject> gethealthPanel;
    tf::Ref<tf::GameObject> notenoughtHealth;
    tf::Ref<tf::Image> fire_Fill;

    // Arcade waves.
    tf::Ref<tf::GameObject> winningAudio;
    tf::Ref<tf::GameObject> congratsTextArcade;
    tf::Ref<tf::Text> startText;
    tf::Ref<tf::Text> nextwavetext;
    std::vector<tf::Ref<tf::GameObject>> Objectives;
    tf::Ref<tf::GameObject> backPanel;
    tf::Ref<tf::GameObject> fadeinScreen;

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationFocus(bool hasFocus) override;

    // Level set-up, at creation.
    void setEnvironment();
    void cityEnv();
    void snowEnv();
    void arcadeEnv();
    void setPlayer();
    void loadLevel();
    void hideLoadingPanel();
    void showMap();
    void handlesfxsoundVolume();
    void setSnowEn();

    // HUD.
    void playButtnClickSound();
    void hideonPause();
    void showonResume();
    void playSkullAnim();
    void skullAnim();
    void callCompleteAnimation();
    void airstrikeClicked();
    // 0 level start, 1 completion, 2 failure; any other index sends nothing.
    void triggerAnalytics(int index);

    // Pause, exits and turret reset.
    void Pause();
    void Resume();
    void Restart();
    void Next();
    void Home();
    void resetturrent();

    // Camera views.
    void Zoom();
    void changeCameraView();
    // Turns the chosen view off for a demo camera, or back on when held is false.
    void holdView(bool held);
    void hideeverything(float wait);

    // Fail, respawn and consumables.
    void callFail();
    void showPlayerDestroyed();
    void showFailPanel();
    void showRespawnPanel();
    void hideRespawnPanel();
    void closeRespawnPanel();
    void callAdsMAnagerReward();
    void reward();
    void flameThroughClicked();
    void flameThroughReleased();
    void decrementFire();
    void fireAnim();
    void turnoffAnim();
    void showFireRefillPanel();
    void showAD();
    void callAdsMAnagerRewardfire();
    void rewardflamethrower();
    void showRefillfirepanel();
    void hideFireRefillPanel();
    void buyFirethrower();
    void closecoinswarning();
    void rewardHealth();
    void rewardinghealth();
    void givingHealthReward();
    void gethealthviacoins();
    void closeGetHealthPanel();
    void notenoughcoinsHealth();
    void waitForAdAnswer();
    void adAnswered();
    void giveUpOnAd();
    tf::Sequence adAnswerWatch();
    // The promotion card with its pictures turning, or hidden with the rotation stopped.
    void showPromotion(bool shown);
    // The level-complete panel's share button.
    void Share();

    // Arcade waves: the rule of a wave before the last met starts the 24.5 s transition to
    // the next wave (coins at 3 s, a 10 s countdown, the objective, the fade, the move).
    void waveNext();
    tf::Sequence waveWork();
    void timer();
    void countDown();

    static void resetStatics()
    {
        instance = {};
        isNotFail = true;
    }

private:
    inline static tf::StaticReset resetHook{&Level_Manger::resetStatics};

    void setLabelsEnabled(bool enabled);
    void setMapObjectActive(bool active);
    tf::GameObject& placeEnvironment(int index, const tf::Vec3& position);
    tf::Sequence countDownStep();
    // The transition's move to the coming wave, under the fade.
    void startNextWave(int stored);

    bool waveTransition_ = false;
};

} // namespace game
