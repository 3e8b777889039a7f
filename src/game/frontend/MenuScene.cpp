/*
 * Builds the main menu as a scene and starts play from it. The registered builder prepares the
 * preferences and render settings, then adds the camera, the canvas and the buttons. A button
 * passes its choice to the gameplay scene through the openedLevel preference, so that value has to
 * be stored before the scene is loaded.
 */
#include "game/frontend/MenuScene.h"

#include <string>

#include "game/scenes/GamePlayScene.h"
#include "game/scenes/HudWidgets.h"
#include "game/state/GameState.h"
#include "game/state/StateKeys.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr int kLastCampaignLevel = 50;
// Arcade waves share the campaign's number line and start right after its last level, so one
// stored number is enough to select either.
constexpr int kFirstArcadeWave = 51;

void play(int level)
{
    tf::Prefs::setInt(keys::openedLevel, level);
    tf::SceneManager::loadScene(kGamePlaySceneIndex);
}

void buildButtons(tf::GameObject& card)
{
    const int next = nextCampaignLevel();
    const tf::Color green = tf::Color::fromHex(0x4f9d4a);
    const tf::Color orange = tf::Color::fromHex(0xe08a2e);
    const tf::Color grey = tf::Color::fromHex(0x5a6068);
    tf::Button& campaign = hud::button(card, "PlayButton", {{0.5f, 0.5f}, {360, 84}, {0, -20}},
                                       green, "PLAY LEVEL " + std::to_string(next), 18);
    // next is captured by value because the click comes after buildButtons() has returned; the
    // level opened is therefore the one named on the button.
    campaign.onClick.addListener([next] { play(next); });
    tf::Button& arcade = hud::button(card, "ArcadeButton", {{0.5f, 0.5f}, {360, 84}, {0, 84}},
                                     orange, "ARCADE", 18);
    arcade.onClick.addListener([] { play(kFirstArcadeWave); });
    tf::Button& quit = hud::button(card, "QuitButton", {{0.5f, 0.5f}, {220, 64}, {0, 178}}, grey,
                                   "QUIT", 16);
    quit.onClick.addListener([] { tf::Application::quit(); });
}

} // namespace

int nextCampaignLevel()
{
    // Level 50 is not tested, as it is the answer either way. With 1 to 7 stored as 1 and 8 not,
    // the result is 8; with 1 to 49 all stored as 1, it is 50, even if 50 is completed too.
    for (int n = 1; n < kLastCampaignLevel; ++n) {
        if (tf::Prefs::getInt(keys::level(n)) != 1) {
            return n;
        }
    }
    return kLastCampaignLevel;
}

void buildMenuScene(tf::Scene& scene)
{
    // Has to come before the coin count and the level flags are read further down.
    GameState::writeFirstStartDefaults();
    tf::RenderSettings::reset();
    tf::RenderSettings::sky = {tf::Color::fromHex(0x5b8fd6), tf::Color::fromHex(0xcfe3f5)};
    scene.createObject("MenuCamera").addComponent<tf::Camera>();

    tf::GameObject& canvas = scene.createObject("MenuCanvas");
    canvas.addComponent<tf::Canvas>();
    hud::text(canvas, "Title", {{0.5f, 0.0f}, {900, 120}, {0, 150}}, "TREADFALL", 84);
    hud::text(canvas, "Coins", {{1.0f, 0.0f}, {320, 60}, {-190, 50}},
              "Coins: " + std::to_string(tf::Prefs::getInt(keys::coins)), 28);
    tf::GameObject& buttons = hud::node(canvas, "Buttons", {{0.5f, 0.5f}, {400, 400}, {0, 40}});
    buildButtons(buttons);
}

void registerMenuScene(tf::Engine& engine)
{
    engine.registerScene(kMenuSceneIndex, kMenuSceneName, buildMenuScene);
}

} // namespace game
