#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/enemies/EnemyActive.h"
#include "game/enemies/EnemyShooting.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "game/scenes/PickupObjects.h"
#include "game/services/CustomAds.h"
#include "game/services/ScreenshotShare.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/MiniMap.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

using GamePlaySceneTest = GamePlaySceneFixture;

TEST_F(GamePlaySceneTest, EverySceneReferenceOfTheControllerIsBuilt)
{
    Level_Manger& m = open(12);
    const std::pair<const char*, bool> singles[] = {
        {"snowParticle", bool(m.snowParticle)},
        {"loadingPanel", bool(m.loadingPanel)},
        {"hidePanel", bool(m.hidePanel)},
        {"joystick", bool(m.joystick)},
        {"map", bool(m.map)},
        {"mainCamParent", bool(m.mainCamParent)},
        {"phealthslider", bool(m.phealthslider)},
        {"phealthsliderArcadeMode", bool(m.phealthsliderArcadeMode)},
        {"slider1", bool(m.slider1)},
        {"slider2", bool(m.slider2)},
        {"wavetext", bool(m.wavetext)},
        {"enemytext", bool(m.enemytext)},
        {"wavecount", bool(m.wavecount)},
        {"enemycount", bool(m.enemycount)},
        {"reloadimage", bool(m.reloadimage)},
        {"UIAudio", bool(m.UIAudio)},
        {"scopeAudio", bool(m.scopeAudio)},
        {"turrentAudio", bool(m.turrentAudio)},
        {"skullImage", bool(m.skullImage)},
        {"firecounttxt", bool(m.firecounttxt)},
        {"Moneytext", bool(m.Moneytext)},
        {"adsPanel", bool(m.adsPanel)},
        {"Main_Camera", bool(m.Main_Camera)},
    };
    for (const auto& [name, set] : singles) {
        EXPECT_TRUE(set) << name;
    }
    EXPECT_EQ(m.levels.size(), 70u);
    EXPECT_EQ(m.tankPosition.size(), 70u);
    EXPECT_EQ(m.environments.size(), 3u);
    EXPECT_FALSE(m.sfxsounds.empty());
    EXPECT_FALSE(m.pauseAnimated.empty());
    ASSERT_EQ(m.AllPanels.size(), 7u);
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u}) {
        EXPECT_TRUE(m.AllPanels[i]) << "panel " << i;
    }
    const std::size_t tanks = m.playerTanks.size();
    ASSERT_GT(tanks, 1u);
    for (const auto* list :
         {&m.victoryEffects, &m.flameParticles, &m.fireeffect, &m.mainGun, &m.dashboardCam}) {
        ASSERT_EQ(list->size(), tanks);
        for (const auto& o : *list) {
            EXPECT_TRUE(o);
        }
    }
}

TEST_F(GamePlaySceneTest, EachArcadeWaveObjectCarriesItsWaveWithTheEnemiesInOrder)
{
    struct Case {
        int level;
        bool wave;
    };
    const Case cases[] = {{50, false}, {51, true}, {60, true}, {70, true}};
    for (const Case& c : cases) {
        Level_Manger& m = open(c.level);
        tf::GameObject& levelObject = *m.levels[std::size_t(c.level - 1)];
        const tf::Ref<EnemyActive> wave = levelObject.getComponent<EnemyActive>();
        ASSERT_EQ(bool(wave), c.wave) << c.level;
        if (!c.wave) {
            continue;
        }
        EXPECT_EQ(EnemyActive::instance.get(), wave.get()) << c.level;
        ASSERT_FALSE(wave->enemies.empty()) << c.level;
        for (std::size_t i = 0; i < wave->enemies.size(); ++i) {
            EXPECT_EQ(wave->enemies[i]->parent(), &levelObject) << c.level << " enemy " << i;
            EXPECT_EQ(wave->enemies[i]->name(), "E" + std::to_string(i + 1))
                << c.level << " enemy " << i;
        }
    }
}

TEST_F(GamePlaySceneTest, ArcadeRespawnGivesThePresentEnemiesTheirFireBack)
{
    // Wave 60 holds enemies 8 to 10 from the start and brings in its first at 1 s; the
    // respawn window ends its clocked opening there.
    Level_Manger& m = open(60);
    run(1.5f);
    m.showRespawnPanel();
    EnemyShooting::gotyou = false;
    const tf::Ref<EnemyActive> wave = EnemyActive::instance;
    ASSERT_TRUE(wave);
    for (const auto& enemy : wave->enemies) {
        EnemyShooting& fire = *enemy->getComponentInChildren<EnemyShooting>(true);
        fire.notShoot = true;
        fire.startShoot = false;
    }
    m.reward();
    run(2.2f);
    EXPECT_TRUE(EnemyShooting::gotyou);
    int present = 0;
    for (const auto& enemy : wave->enemies) {
        const EnemyShooting& fire = *enemy->getComponentInChildren<EnemyShooting>(true);
        const bool active = enemy->activeInHierarchy();
        present += active ? 1 : 0;
        EXPECT_EQ(fire.startShoot, active) << enemy->name();
        EXPECT_EQ(fire.notShoot, !active) << enemy->name();
    }
    EXPECT_EQ(present, 4);
}

// The pause card's promotion pictures turn while the game stands still and stop, the shown
// one kept, when play resumes.
TEST_F(GamePlaySceneTest, ThePauseCardTurnsItsPicturesWhileTheGameStandsStill)
{
    Level_Manger& m = open(1);
    ASSERT_TRUE(m.ads);
    ASSERT_GE(m.adsImg.size(), 2u);
    const auto shown = [&m] {
        int at = -1;
        for (std::size_t i = 0; i < m.adsImg.size(); ++i) {
            at = m.adsImg[i]->activeInHierarchy() ? (at == -1 ? int(i) : -2) : at;
        }
        return at;
    };
    m.Pause();
    frames(1, 0.1f);
    EXPECT_EQ(shown(), 0);
    frames(30, 0.1f);
    EXPECT_EQ(shown(), 1) << "3 s of real time at time scale 0";
    m.Resume();
    EXPECT_FALSE(m.ads->animating);
    m.adsPanel->setActive(true);
    frames(40, 0.1f);
    EXPECT_EQ(shown(), 1);
}

// The arrows to enemies out of view that are up now, as screen rectangles.
std::vector<tf::Rect2D> shownArrows(int width, int height)
{
    std::vector<tf::Rect2D> out;
    const tf::GameObject* layer = tf::GameObject::find("EnemyArrows").get();
    layer->forEachInTree(false, [&](const tf::GameObject& o) {
        if (o.name() == "EnemyArrow") {
            out.push_back(o.getComponent<tf::RectTransform>()->screenRect(width, height));
        }
    });
    return out;
}

bool overlap(const tf::Rect2D& a, const tf::Rect2D& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The arrows to enemies out of view go with the HUD under the pause card (the early levels
// leave the enemies' bars on while paused), come back with it, and never cover the map (in the
// campaign and in the arcade).
TEST_F(GamePlaySceneTest, EnemyArrowsGoUnderThePauseCardAndKeepOffTheMap)
{
    for (int level : {1, 60}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Level_Manger& m = open(level);
        frames(150, 0.02f);
        const std::vector<tf::Rect2D> arrows = shownArrows(1280, 720);
        ASSERT_FALSE(arrows.empty()) << "an enemy out of view";
        const tf::Rect2D map =
            tf::GameObject::find("MiniMap")->getComponent<tf::MiniMap>()->viewRect->screenRect(1280,
                                                                                               720);
        for (const tf::Rect2D& a : arrows) {
            EXPECT_FALSE(overlap(a, map));
        }
        m.Pause();
        frames(2, 0.02f);
        EXPECT_TRUE(shownArrows(1280, 720).empty());
        m.Resume();
        frames(2, 0.02f);
        EXPECT_EQ(shownArrows(1280, 720).size(), arrows.size());
    }
}

// Wherever the player drives, the map sees ground to its edges: near the field's borders it
// looks past the ground, and there it showed its clear colour as a dark band. The ground
// beyond is for the map alone; the battle's own views never draw it.
TEST_F(GamePlaySceneTest, TheMapSeesGroundToItsEdgesFromAnywhereOnTheField)
{
    for (const auto& [level, env] :
         {std::pair{1, "Env_city"}, std::pair{11, "Env_snow"}, std::pair{60, "Env_arcade"}}) {
        SCOPED_TRACE(env);
        Level_Manger& m = open(level);
        run(3, 0.02f);
        const tf::Camera& map = *m.map->camera();
        ASSERT_TRUE(map.isActiveAndEnabled()) << "the map is shown";
        const tf::GameObject* skirt = findAny("MapSkirt");
        ASSERT_NE(skirt, nullptr);
        ASSERT_EQ(skirt->parent()->name().rfind(env, 0), 0u) << "the placed environment's own";
        const tf::Ref<tf::MeshRenderer> r = skirt->getComponent<tf::MeshRenderer>();
        EXPECT_TRUE(map.draws(r->layerBit()));
        EXPECT_FALSE(m.Main_Camera->viewCamera()->draws(r->layerBit()));
        EXPECT_FALSE(m.dashboardCam.at(0)->getComponent<tf::Camera>()->draws(r->layerBit()));
        // The farthest the map looks: from a tank at the play area's edge, half its view on.
        const float halfView = m.map->viewRadius * std::max(1.0f, map.aspect(tf::Screen::width(),
                                                                             tf::Screen::height()));
        const tf::Vec3 centre = skirt->parent()->transform().position();
        const tf::Vec3 half = skirt->transform().lossyScale() * 0.5f;
        const tf::Vec3 at = skirt->transform().position();
        constexpr float kPlayEdge = 97;
        for (const float side : {-1.0f, 1.0f}) {
            EXPECT_GE(half.x - side * (at.x - centre.x), kPlayEdge + halfView);
            EXPECT_GE(half.z - side * (at.z - centre.z), kPlayEdge + halfView);
        }
    }
}

// A pickup's typed notice goes under the panels with the rest of the HUD: a health pack taken
// just before a fall into water stayed typed under the fail card.
TEST_F(GamePlaySceneTest, APickupNoticeGoesUnderThePanelsWithTheHud)
{
    Level_Manger& m = open(30);
    frames(5, 0.02f);
    tf::GameObject& crate = buildPickup(tf::createObject("Crates"), "healthpickup",
                                        m.PlayerTank->transform().position());
    crate.setActive(true);
    frames(3, 0.02f);
    const tf::Ref<tf::GameObject> popup = tf::GameObject::find("Popup");
    ASSERT_TRUE(popup) << "the pickup is taken";
    const auto drawn = [&] {
        return popup->activeInHierarchy() && popup->getComponent<tf::Canvas>()->enabled();
    };
    EXPECT_TRUE(drawn());
    m.Pause();
    frames(1, 0.02f);
    EXPECT_FALSE(drawn()) << "paused";
    m.Resume();
    frames(1, 0.02f);
    EXPECT_TRUE(drawn()) << "resumed";
    m.showFailPanel();
    frames(1, 0.02f);
    EXPECT_FALSE(drawn()) << "failed";
}

// The level-complete panel's Share asks for a picture captioned with the level won.
TEST_F(GamePlaySceneTest, TheCompletePanelsShareCaptionsTheLevelWon)
{
    Level_Manger& m = open(4);
    tf::GameObject* button = findAny("ShareBtn");
    ASSERT_NE(button, nullptr);
    const tf::GameObject* up = button;
    while (up && up != m.AllPanels.at(2).get()) {
        up = up->parent();
    }
    EXPECT_NE(up, nullptr) << "on the level-complete panel";
    tf::ScreenCapture::setAvailable(true);
    m.AllPanels.at(2)->setActive(true);
    button->getComponent<tf::Button>()->click();
    EXPECT_TRUE(tf::ScreenCapture::pending());
    ASSERT_TRUE(ScreenshotShare::instance);
    EXPECT_EQ(ScreenshotShare::instance->captionText->text, "Level 4 cleared in Treadfall");
    tf::ScreenCapture::reset();
}

} // namespace
} // namespace game::test
