// The main panel, the settings, rating and quit panels and the coin balance.
#include "game/frontend/MainManager.h"
#include "game/frontend/TextEffects.h"
#include "game/scenes/MenuBuild.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/MenuSettings.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game::menu {

namespace {

using hud::Place;

// The row in buildRatePanel is centred by a literal 2, which suits exactly five stars; change the
// two together.
constexpr int kStars = 5;

// Creates the name empty and hands both texts to TextEffects, which holds them as its targets.
void greeting(Build& b, tf::GameObject& panel)
{
    tf::Text& name = hud::text(panel, "PlayerName", {{0, 0}, {420, 40}, {28, 22}, {0, 0}}, "", 28,
                               true, tf::TextAlign::Left);
    tf::Text& line = hud::text(panel, "Tagline", {{0, 0}, {520, 32}, {28, 62}, {0, 0}},
                               "Your tanks are fuelled and ready.", 20, false, tf::TextAlign::Left);
    TextEffects& typing = line.gameObject().addComponent<TextEffects>();
    typing.txt = line;
    typing.playname = name;
    (void)b;
}

void mainButtons(Build& b, tf::GameObject& panel)
{
    // The intro animation brings the buttons in together.
    tf::GameObject& group = hud::fill(panel, "MainButtons");
    // The tween sits on the group, so one scale moves all the buttons and keeps their spacing in
    // proportion; separate tweens would scale each about its own pivot.
    group.addComponent<tf::Tween>(tf::TweenKind::ScaleIn, 0.35f).scaleFrom = 0.9f;
    b.m.mainAnimated = group;
    button(b, group, "PlayButton", {{0.5f, 0.5f}, {360, 100}, {0, 0}}, colour::play, "PLAY",
           &MainManager::openTankPanelPlay);
    button(b, group, "GarageButton", {{0.5f, 0.5f}, {360, 76}, {0, 104}}, colour::action, "GARAGE",
           &MainManager::openTankPanel);

    struct Small {
        const char* name;
        const char* label;
        Op op;
        tf::Color colour;
    };
    const Small row[] = {
        {"SettingsButton", "SETTINGS", &MainManager::openSettingPanel, colour::quiet},
        {"RateButton", "RATE US", &MainManager::enableRatePanel, colour::quiet},
        {"MoreGamesButton", "MORE GAMES", &MainManager::moreGamesLink, colour::quiet},
        {"PrivacyButton", "PRIVACY", &MainManager::privacyPolicy, colour::quiet},
        {"QuitButton", "QUIT", &MainManager::openQuitPanel, colour::danger},
    };
    const float width = 192;
    const float gap = 16;
    // 5 * 192 + 4 * 16 = 1024, so the first centre is at -416 and the last at 416. The 5 and 4
    // stand for the entries in row: adding or removing a button means changing them, or the row
    // goes off centre.
    const float total = 5 * width + 4 * gap;
    float x = -total / 2 + width / 2;
    for (const Small& s : row) {
        tf::Button& btn = button(b, group, s.name, {{0.5f, 1}, {width, 68}, {x, -30}, {0.5f, 1}},
                                 s.colour, s.label, s.op);
        // The controller's handle to this button is found by name, so renaming the entry in row
        // without this test would leave rateEnabled unset. The string_view makes it compare
        // characters, not pointers.
        if (std::string_view(s.name) == "RateButton") {
            b.m.rateEnabled = btn.gameObject();
        }
        x += width + gap;
    }
}

} // namespace

// The backdrop is made first so that everything else draws over it. This panel is not deactivated
// after building, unlike the settings, rating and quit panels, and it has no back button, so its
// scope gets null.
void buildMainPanel(Build& b)
{
    tf::GameObject& panel = hud::fill(b.canvas, "MainPanel");
    backdrop(panel);
    hud::text(panel, "Title", {{0.5f, 0}, {820, 100}, {0, 96}, {0.5f, 0}}, "TREADFALL", 84);
    greeting(b, panel);
    mainButtons(b, panel);
    navigable(panel, nullptr);
    b.m.mainPanel = panel;
}

// Fills the first column with the two sliders, then passes the card on to settingChoices for the
// remaining rows. The panel is built active and hidden at the end.
void buildSettingPanel(Build& b)
{
    tf::GameObject& panel = hud::fill(b.canvas, "SettingPanel");
    backdrop(panel);
    SettingsCard settings = settingsCard(panel, 2);
    SettingSlider music = settingSlider(settings, "Sound", "MUSIC");
    SettingSlider effects = settingSlider(settings, "SFX", "EFFECTS");
    // The controller gets the slider and its fill separately, because settingSlider does not
    // connect the fill to the slider.
    b.m.soundSlider = music.slider;
    b.m.soundFillImg = music.fill;
    b.m.sfxSlider = effects.slider;
    b.m.sfxFillImg = effects.fill;
    // The new value is ignored, as soundOn takes no argument. The listener holds a Ref, not b,
    // which is gone once the scene is built, and does nothing when the Ref yields no manager.
    music.slider->onValueChanged.addListener([ref = tf::Ref<MainManager>(b.m)](float) {
        if (MainManager* m = ref.get()) {
            m->soundOn();
        }
    });
    effects.slider->onValueChanged.addListener([ref = tf::Ref<MainManager>(b.m)](float) {
        if (MainManager* m = ref.get()) {
            m->sfxOn();
        }
    });
    SettingsChoices& choices = settingChoices(b, settings, panel);
    navigable(panel, &button(b, panel, "SettingBack", {{0.5f, 1}, {240, 72}, {0, -30}, {0.5f, 1}},
                             colour::action, "BACK", &MainManager::closeSetting));
    panel.setActive(false);
    b.m.settingPanel = panel;
    // Needs the choices returned by settingChoices, so it has to follow that call.
    buildControlsPanel(b, choices);
}

// Uses a dimmer instead of a backdrop, so the panel beneath stays visible around the card. The
// stars are the only way to rate here; the two buttons at the foot start hidden.
void buildRatePanel(Build& b)
{
    tf::GameObject& panel = hud::fill(b.canvas, "RatePanel");
    dimmer(panel);
    tf::GameObject& face = card(panel, "RateCard", {{0.5f, 0.5f}, {680, 420}});
    hud::text(face, "Title", {{0.5f, 0}, {600, 56}, {0, 26}, {0.5f, 0}}, "ENJOYING TREADFALL?", 36);
    hud::text(face, "Ask", {{0.5f, 0}, {600, 36}, {0, 86}, {0.5f, 0}},
              "Tap the stars to rate the game.", 22, false);
    const float size = 88;
    for (int i = 0; i < kStars; ++i) {
        // Steps of 104 around the middle: the centres fall at -208, -104, 0, 104 and 208.
        const float x = (float(i) - 2) * (size + 16);
        tf::Button& star = hud::button(face, "Star" + std::to_string(i + 1),
                                       {{0.5f, 0.5f}, {size, size}, {x, 0}}, tf::Color{1, 1, 1, 1},
                                       "", 0);
        // Relies on hud::button having put an Image on the button's own object; without one this
        // dereference would fail. The star texture replaces the plain face, and the white colour
        // leaves it untinted.
        tf::Image& image = *star.gameObject().getComponent<tf::Image>();
        image.texture = starTexture();
        // i is captured by value because the loop variable is gone by the time of a tap. Stars are
        // reported from 1 to 5, while the entry for star 1 in stars is at index 0, so the order of
        // appending matters.
        star.onClick.addListener([ref = tf::Ref<MainManager>(b.m), i] {
            if (MainManager* m = ref.get()) {
                m->starClicked(i + 1);
            }
        });
        b.m.stars.emplace_back(image);
    }
    tf::Button& thanks = button(b, face, "ThankYouButton",
                                {{0.5f, 1}, {300, 72}, {0, -28}, {0.5f, 1}}, colour::play,
                                "THANK YOU", &MainManager::thankuClicked);
    tf::Button& rate = button(b, face, "RateStoreButton",
                              {{0.5f, 1}, {340, 72}, {0, -28}, {0.5f, 1}}, colour::gold,
                              "RATE ON THE STORE", &MainManager::rateClicked);
    // Both buttons stand on the same spot at the foot of the card, so at most one should be active
    // at a time; both start hidden.
    thanks.gameObject().setActive(false);
    rate.gameObject().setActive(false);
    b.m.thankuBtn = thanks.gameObject();
    b.m.rateBtn = rate.gameObject();
    navigable(panel, &button(b, face, "RateClose", {{1, 0}, {64, 64}, {-14, 14}, {1, 0}},
                             colour::quiet, "X", &MainManager::closeRatePanel));
    panel.setActive(false);
    b.m.ratePanel = panel;
}

// Layers go in drawing order: the backdrop, the dim layer, then the card with its buttons.
void buildQuitPanel(Build& b)
{
    tf::GameObject& panel = hud::fill(b.canvas, "QuitPanel");
    backdrop(panel);
    // Shown with the panel: the dim layer the card rises over.
    tf::Image& dim = dimmer(panel, "QuitDummyPanel");
    // Lighter than the dimmer's usual 0.6, as it only has to set the card off from the plain
    // backdrop.
    dim.color = tf::Color{0, 0, 0, 0.35f};
    b.m.quitDummyPanel = dim.gameObject();
    tf::GameObject& face = card(panel, "QuitCard", {{0.5f, 0.5f}, {620, 340}});
    hud::text(face, "Title", {{0.5f, 0}, {560, 56}, {0, 30}, {0.5f, 0}}, "LEAVE TREADFALL?", 38);
    hud::text(face, "Saved", {{0.5f, 0}, {560, 36}, {0, 96}, {0.5f, 0}},
              "Your coins, tanks and levels are saved.", 22, false);
    tf::Button& quit = button(b, face, "QuitYes", {{0.5f, 1}, {220, 76}, {-126, -34}, {0.5f, 1}},
                              colour::danger, "QUIT", &MainManager::quitGame);
    tf::Button& stay = button(b, face, "QuitNo", {{0.5f, 1}, {220, 76}, {126, -34}, {0.5f, 1}},
                              colour::play, "STAY", &MainManager::closeQuitPanel);
    for (tf::GameObject* o : {&quit.gameObject(), &stay.gameObject()}) {
        // The buttons are children of the card, so their growth from 0.6 comes on top of the
        // card's own from 0.85.
        o->addComponent<tf::Tween>(tf::TweenKind::ScaleIn, 0.3f).scaleFrom = 0.6f;
    }
    b.m.quitAnimated = {face, quit.gameObject(), stay.gameObject()};
    // Back means staying: the back action dismisses the question and never quits.
    navigable(panel, &stay);
    panel.setActive(false);
    b.m.quitPanel = panel;
}

// Hangs on the canvas, not on a panel, so hiding a panel does not hide the balance. It takes no
// touches, and its radius of 30, half the height, gives it round ends.
void buildCoinsBar(Build& b)
{
    tf::Image& pill = hud::image(b.canvas, "Coins", {{1, 0}, {250, 60}, {-20, 18}, {1, 0}},
                                 tf::Color{0.06f, 0.08f, 0.1f, 0.75f}, 30);
    pill.raycastTarget = false;
    coinIcon(pill.gameObject(), "CoinIcon", {0, 0.5f}, 44, {8, 0}, {0, 0.5f});
    b.m.coinsTxt = hud::text(pill.gameObject(), "CoinsTxt",
                             {{1, 0.5f}, {180, 48}, {-18, 0}, {1, 0.5f}}, "0", 30, true,
                             tf::TextAlign::Right);
    b.m.coins = pill.gameObject();
}

} // namespace game::menu
