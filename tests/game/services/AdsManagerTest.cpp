#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/enemies/EbulletExplusion.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "game/services/Ads_Manager.h"
#include "game/state/GameState.h"
#include "platform/core/Application.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/AdSettings.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/ui/RectTransform.h"

namespace game::test {
namespace {

bool logged(const std::string& text)
{
    for (const std::string& line : tf::EngineLog::lines()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The battle scene with the house network answering every ad as told.
class AdsManagerTest : public GamePlaySceneFixture {
protected:
    AdsManagerTest()
    {
        tf::Prefs::setInt("FirstTimeFire", 1);
        tf::Application::setForceOnline(true);
        tf::AdSettings s;
        s.appID = "app";
        s.interstitialID = "full";
        s.rewardedID = "rewarded";
        s.videoGameID = "game";
        tf::AdSettings::setCurrent(s);
    }
    ~AdsManagerTest() override { tf::Application::reset(); }

    Level_Manger& openWith(int level, tf::AdAnswer answer)
    {
        house = std::make_shared<tf::HouseAdNetwork>(answer);
        tf::AdNetworks::install(house, house);
        Level_Manger& m = open(level);
        wait(2); // the first ads load
        return m;
    }

    // Real seconds pass at time scale 0 too: an ad holds the game still.
    void wait(float seconds) { frames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

    static bool levelObjectOn(const Level_Manger& m)
    {
        return m.levels[std::size_t(m.openedLevel - 1)]->activeSelf();
    }

    std::shared_ptr<tf::HouseAdNetwork> house;
};

struct RespawnCase {
    tf::AdAnswer answer;
    bool respawned;
};

class RespawnVideo : public AdsManagerTest, public ::testing::WithParamInterface<RespawnCase> {};

// A respawn video pays the respawn once when it is watched to the end; skipped or failed, the
// level is lost as if the respawn were declined.
TEST_P(RespawnVideo, PaysOnlyWhenWatchedToTheEnd)
{
    const RespawnCase c = GetParam();
    Level_Manger& m = openWith(51, c.answer);
    m.showRespawnPanel();
    m.callAdsMAnagerReward();
    wait(8);
    EXPECT_EQ(m.isFailed, !c.respawned);
    EXPECT_EQ(logged("Video failed to show."), c.answer == tf::AdAnswer::Fail);
    EXPECT_EQ(tf::Time::timeScale(), 1) << "the game goes on after the ad";
    if (c.respawned) {
        EXPECT_FALSE(m.respwanPanel->activeSelf());
        // Nothing pays a second time.
        m.respwanPanel->setActive(true);
        wait(8);
        EXPECT_TRUE(m.respwanPanel->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, RespawnVideo,
                         ::testing::Values(RespawnCase{tf::AdAnswer::Finish, true},
                                           RespawnCase{tf::AdAnswer::Skip, false},
                                           RespawnCase{tf::AdAnswer::Fail, false}));

TEST_F(AdsManagerTest, RespawnWithNoNetworkAndNoVideoFailsAtOnce)
{
    tf::Application::setForceOnline(false);
    tf::Application::setForceOffline(true);
    Level_Manger& m = openWith(51, tf::AdAnswer::Finish);
    m.showRespawnPanel();
    m.callAdsMAnagerReward();
    EXPECT_TRUE(m.isFailed);
}

// The flamethrower ad pays one charge when it closes; the health request that follows clears
// the flamethrower flag, so its ad pays health and no second charge.
TEST_F(AdsManagerTest, FlameAdPaysOneChargeAndALaterHealthAdPaysHealth)
{
    tf::Prefs::setInt("firethrower", 0);
    Level_Manger& m = openWith(8, tf::AdAnswer::Finish);
    m.showFireRefillPanel();
    wait(8);
    EXPECT_EQ(GameState::firethrower(), 1);
    EXPECT_TRUE(m.isflameThrowerReward);

    EbulletExplusion::PHealth = 50;
    m.rewardHealth();
    wait(1.5f);
    EXPECT_FALSE(levelObjectOn(m)) << "the enemies wait behind the ad";
    wait(8);
    EXPECT_EQ(EbulletExplusion::PHealth, 150);
    EXPECT_EQ(GameState::firethrower(), 1);
    EXPECT_TRUE(levelObjectOn(m));
}

// The pending-reward flags stay set for the level: after a respawn by video, a display-network
// rewarded ad earned later pays a respawn first, even for a flamethrower request.
TEST_F(AdsManagerTest, TheRespawnFlagStaysSetForTheLevel)
{
    tf::Prefs::setInt("firethrower", 0);
    Level_Manger& m = openWith(51, tf::AdAnswer::Finish);
    m.showRespawnPanel();
    m.callAdsMAnagerReward();
    wait(8);
    ASSERT_FALSE(m.respwanPanel->activeSelf());
    m.isflameThrowerReward = true;
    m.respwanPanel->setActive(true);
    Ads_Manager::Instance->HandleUserEarnedReward();
    EXPECT_FALSE(m.respwanPanel->activeSelf());
    EXPECT_EQ(GameState::firethrower(), 0);
}

// Leaving the app through a full-screen ad unsubscribes it: its closing pays nothing and
// loads no other.
TEST_F(AdsManagerTest, LeavingThroughAFullScreenAdPaysNothing)
{
    tf::Prefs::setInt("firethrower", 0);
    Level_Manger& m = openWith(8, tf::AdAnswer::Player);
    m.showFireRefillPanel();
    wait(1.5f);
    ASSERT_TRUE(house->showing());
    const std::shared_ptr<tf::InterstitialAd> shown = Ads_Manager::Instance->interstitial;
    Ads_Manager::Instance->HandleInterstitialLeftApplication();
    house->close();
    wait(3);
    EXPECT_EQ(GameState::firethrower(), 0);
    EXPECT_EQ(Ads_Manager::Instance->interstitial, shown);
    EXPECT_FALSE(shown->isLoaded());
    EXPECT_FALSE(m.isFailed);
}

// A health ad that never answers leaves the level switched off only until the time-out: then
// the enemies are back, nothing is paid and the player plays on.
TEST_F(AdsManagerTest, AHealthAdThatNeverAnswersGivesTheLevelBackAfterThirtySeconds)
{
    Level_Manger& m = openWith(8, tf::AdAnswer::Never);
    EbulletExplusion::PHealth = 50;
    m.rewardHealth();
    wait(1.5f);
    EXPECT_FALSE(levelObjectOn(m));
    wait(m.adAnswerTimeout - 2);
    EXPECT_FALSE(levelObjectOn(m)) << "not before the time-out";
    wait(3);
    EXPECT_TRUE(levelObjectOn(m));
    EXPECT_EQ(EbulletExplusion::PHealth, 50);
}

// The ad on screen holds the time-out: a player watching is an answer on its way.
TEST_F(AdsManagerTest, AnAdOnScreenHoldsTheTimeOut)
{
    Level_Manger& m = openWith(8, tf::AdAnswer::Player);
    EbulletExplusion::PHealth = 50;
    m.rewardHealth();
    wait(1.5f);
    ASSERT_TRUE(house->showing());
    wait(m.adAnswerTimeout + 5);
    EXPECT_FALSE(levelObjectOn(m));
    house->close();
    wait(0.5f);
    EXPECT_TRUE(levelObjectOn(m));
    EXPECT_EQ(EbulletExplusion::PHealth, 150);
}

// The clip is the stage's tanks seen by the ad's own camera. In a battle, whose mini map takes
// its own layer away from every other camera, that camera still draws every part of the stage
// and has both tanks in view.
TEST_F(AdsManagerTest, TheClipsCameraDrawsTheStageInABattle)
{
    Level_Manger& m = openWith(8, tf::AdAnswer::Player);
    EbulletExplusion::PHealth = 50;
    m.rewardHealth();
    wait(3);
    ASSERT_TRUE(house->showing());
    const tf::Ref<tf::GameObject> stage = tf::GameObject::find("HouseAdStage");
    const tf::Ref<tf::GameObject> eye = tf::GameObject::find("HouseAdCamera");
    ASSERT_TRUE(stage && eye);
    const tf::Camera& camera = *eye->getComponent<tf::Camera>();
    ASSERT_TRUE(camera.isActiveAndEnabled());
    int parts = 0;
    int drawn = 0;
    stage->forEachInTree(false, [&](const tf::GameObject& o) {
        if (const tf::Ref<tf::MeshRenderer> r = o.getComponent<tf::MeshRenderer>()) {
            ++parts;
            drawn += camera.draws(r->layerBit()) ? 1 : 0;
        }
    });
    EXPECT_GT(parts, 10);
    EXPECT_EQ(drawn, parts);
    for (const char* tank : {"HeroTank", "RivalTank"}) {
        const tf::Vec3 at = camera.worldToScreenPoint(
            tf::GameObject::find(tank)->transform().position(), 1280, 720);
        EXPECT_TRUE(at.z > 0 && at.x > 0 && at.x < 1280 && at.y > 0 && at.y < 720) << tank;
    }
}

// The names of the cameras that draw this frame, lowest depth first.
std::vector<std::string> drawingCameras()
{
    std::vector<std::string> names;
    for (const tf::Camera* c : tf::RenderWorld::current().camerasByDepth()) {
        names.push_back(c->gameObject().name());
    }
    return names;
}

class AdOverAView : public AdsManagerTest, public ::testing::WithParamInterface<int> {};

// While the clip plays only its camera draws: the battle's views and its map would otherwise
// be drawn in full under the full-screen card every frame. Closed, the ad gives back exactly
// the cameras that were drawing (in the chase view, and in the gun sight whose chase camera
// is off) and the battle goes on.
TEST_P(AdOverAView, OnlyTheClipIsDrawnAndTheViewComesBack)
{
    // A level without a tutorial demo, whose camera would come and go of its own.
    Level_Manger& m = openWith(9, tf::AdAnswer::Player);
    for (int press = 0; press < GetParam(); ++press) {
        m.changeCameraView();
    }
    wait(2); // the map is shown
    const std::vector<std::string> before = drawingCameras();
    ASSERT_GE(before.size(), 2U) << "a view and the map";
    EbulletExplusion::PHealth = 50;
    m.rewardHealth();
    wait(1.5f);
    ASSERT_TRUE(house->showing());
    EXPECT_EQ(drawingCameras(), std::vector<std::string>{"HouseAdCamera"});
    wait(house->kClipLength);
    house->close();
    wait(0.1f);
    EXPECT_EQ(drawingCameras(), before);
    EXPECT_EQ(tf::Time::timeScale(), 1);
    const double at = tf::Time::timeAsDouble();
    wait(0.5f);
    EXPECT_GT(tf::Time::timeAsDouble(), at) << "the battle goes on";
    EXPECT_EQ(EbulletExplusion::PHealth, 150);
}

INSTANTIATE_TEST_SUITE_P(ChaseViewAndGunSight, AdOverAView, ::testing::Values(0, 3));

// The ad's bars run across screens of every shape, and its countdown and Close stay on screen
// (the bars were once as wide as a 16:9 screen only).
TEST_F(AdsManagerTest, TheAdsBarsFitEveryScreenShape)
{
    Level_Manger& m = openWith(8, tf::AdAnswer::Player);
    EbulletExplusion::PHealth = 50;
    m.rewardHealth();
    wait(3);
    ASSERT_TRUE(house->showing());
    for (const auto& [w, h] : {std::pair{960, 720}, {1280, 720}, {2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        for (const char* bar : {"Banner", "Bar"}) {
            const tf::Rect2D r =
                tf::GameObject::find(bar)->getComponent<tf::RectTransform>()->screenRect(w, h);
            EXPECT_NEAR(r.x, 0, 1) << bar;
            EXPECT_NEAR(r.w, float(w), 1) << bar;
        }
        for (const char* part : {"Countdown", "AdCloseBtn"}) {
            const tf::Rect2D r =
                tf::GameObject::find(part)->getComponent<tf::RectTransform>()->screenRect(w, h);
            EXPECT_TRUE(r.x >= 0 && r.x + r.w <= float(w) && r.y >= 0 && r.y + r.h <= float(h))
                << part;
        }
    }
}

// Without any network installed (a broken ad settings file) nothing is offered: the coin
// panels are the paths that run.
TEST_F(AdsManagerTest, WithoutANetworkNoAdIsOffered)
{
    tf::AdNetworks::reset();
    Level_Manger& m = open(8);
    EXPECT_FALSE(Ads_Manager::Instance->IsInternetConnection());
    EbulletExplusion::PHealth = 50;
    m.rewardHealth();
    EXPECT_TRUE(m.gethealthPanel->activeSelf());
}

} // namespace
} // namespace game::test
