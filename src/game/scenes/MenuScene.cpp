/*
 * Assembles the main menu scene and loads the data it needs. registerMenuScene gives the engine a
 * builder that fetches the battle and menu data and calls buildMenuScene only when both are there.
 * buildMenuScene creates the camera, audio, controller and canvas, then runs the panel builders,
 * which share one Build and store what they make in the MainManager. The button, navigable and
 * card helpers give those panels a common look and behaviour.
 */
#include "game/scenes/MenuScene.h"

#include <iostream>
#include <string>

#include "game/data/DataError.h"
#include "game/data/GameData.h"
#include "game/data/MenuData.h"
#include "game/frontend/MainManager.h"
#include "game/scenes/AudioManagerObject.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/MenuBuild.h"
#include "game/scenes/MenuLook.h"
#include "game/settings/ControlBindings.h"
#include "game/settings/GameSettings.h"
#include "platform/anim/Tween.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavScope.h"

namespace game {

namespace menu {

tf::Button& button(Build& b, tf::GameObject& parent, const std::string& name,
                   const hud::Place& place, tf::Color colour, const std::string& label, Op op)
{
    // A quarter of the shorter side, capped at 24: a 360 by 100 button gets 24 instead of 25, a 64
    // by 64 one gets 16.
    const float corner = std::min(std::min(place.size.x, place.size.y) * 0.25f, 24.0f);
    tf::Button& button = hud::button(parent, name, place, colour, label, corner);
    hud::onClick(button, b.m, op);
    return button;
}

void navigable(tf::GameObject& panel, tf::Button* back)
{
    // back may be null for a panel with nothing to go back to, as the main panel does.
    panel.addComponent<tf::NavScope>().back = tf::Ref<tf::Button>(back);
}

tf::GameObject& card(tf::GameObject& parent, const std::string& name, const hud::Place& place)
{
    tf::Image& face = hud::image(parent, name, place, menu::colour::card, 22);
    face.gameObject().addComponent<tf::Tween>(tf::TweenKind::ScaleIn, 0.25f).scaleFrom = 0.85f;
    return face.gameObject();
}

} // namespace menu

namespace {

// The one string that menuData writes and menuDataError returns, created on first use.
std::string& lastError()
{
    static std::string error;
    return error;
}

} // namespace

void buildMenuScene(tf::Scene& scene, const GameData& game, const MenuData& data)
{
    // Loaded before any object exists, so that whatever is built below can already read the
    // player's settings.
    ControlBindings::load();
    GameSettings::load();
    tf::RenderSettings::reset();
    // Clears the screen under the panels; the garage's own camera draws the 3D set.
    tf::Camera& clear = scene.createObject("MenuCamera").addComponent<tf::Camera>();
    clear.clearFlags = tf::Camera::ClearFlags::SolidColor;
    clear.backgroundColor = tf::Color::fromHex(0x0c1218);
    // An empty mask draws no objects, so this camera only clears; the low depth puts it ahead of
    // cameras with a higher one.
    clear.cullingMask = 0;
    clear.depth = -10;
    buildAudioManager(scene);

    tf::GameObject& managerObject = scene.createObject("MainManager");
    MainManager& m = managerObject.addComponent<MainManager>();
    m.storePage = data.links.storePage;
    m.developerPage = data.links.developerPage;
    m.privacyPolicyPage = data.links.privacyPolicy;
    for (const std::string& d : data.levelDescriptions) {
        // Wrapped once here, so the controller holds text with its line breaks already in place.
        m.levelDescriptions.push_back(
            menu::wrap(d, menu::kDescriptionWidth, menu::kDescriptionSize));
    }

    tf::GameObject& canvas = scene.createObject("MenuCanvas");
    canvas.addComponent<tf::Canvas>();
    // b lives only as long as this call; callbacks that outlast it must hold a Ref to the manager
    // instead.
    menu::Build b{scene, m, canvas, game, data};
    menu::buildGarage(b);
    menu::buildMainPanel(b);
    menu::buildSettingPanel(b);
    menu::buildQuitPanel(b);
    menu::buildTankPanel(b);
    menu::buildFlagPanel(b);
    menu::buildModePanels(b);
    menu::buildLevelPanel(b);
    menu::buildLoadingScreen(b);
    menu::buildCoinsBar(b);
    menu::buildRatePanel(b);
    menu::buildDailyReward(b);
    // Has to come after the panels: it hangs its slots on the panel references stored in m and
    // skips those that are unset.
    menu::buildPromotion(b);
}

std::shared_ptr<const MenuData> menuData()
{
    static std::shared_ptr<const MenuData> cached;
    // Only a successful load is kept. After a failure the pointer stays null, so the next call
    // tries again; exceptions other than DataError pass through to the caller.
    if (!cached) {
        try {
            cached = std::make_shared<const MenuData>(loadMenuData(defaultAssetsDir()));
            lastError().clear();
        } catch (const DataError& e) {
            lastError() = e.what();
            std::cerr << "treadfall: " << e.what() << '\n';
            tf::Application::quit();
        }
    }
    return cached;
}

const std::string& menuDataError()
{
    return lastError();
}

void registerMenuScene(tf::Engine& engine)
{
    engine.registerScene(kMenuSceneIndex, kMenuSceneName, [](tf::Scene& scene) {
        // Both loads run before the test, so a failure in the first does not hide one in the
        // second.
        const std::shared_ptr<const GameData> game = battleData();
        const std::shared_ptr<const MenuData> data = menuData();
        if (game && data) {
            buildMenuScene(scene, *game, *data);
        }
    });
}

} // namespace game
