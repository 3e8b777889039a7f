// The mode choice (campaign or arcade), the four campaign modes, the level panel with its five
// pages of level buttons, and the loading screen.
#include <memory>
#include <string>
#include <vector>

#include "game/frontend/MainManager.h"
#include "game/scenes/MenuBuild.h"
#include "game/scenes/MenuLook.h"
#include "game/state/GameState.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game::menu {

namespace {

using hud::Place;

// One campaign mode. Both first and last are included in the range, and the levels text is written
// by hand, so it must be changed along with them.
struct ModeInfo {
    const char* name;
    const char* levels;
    int first;
    int last;
    int opensAfter; // 0: always open
};

// The ranges follow each other without a gap from 1 to 50, and each later mode opens after the
// last level of the one before. A mode's position here is the number passed to selectMode.
constexpr ModeInfo kModes[] = {
    {"BOOT CAMP", "LEVELS 1-10", 1, 10, 0},
    {"FROZEN FRONT", "LEVELS 11-20", 11, 20, 10},
    {"CITY SIEGE", "LEVELS 21-30", 21, 30, 20},
    {"LAST STAND", "LEVELS 31-50", 31, 50, 30},
};

// Five pages of ten buttons give 50 levels, the last level in kModes; a longer campaign needs more
// pages as well.
constexpr int kPages = 5;
constexpr int kButtonsPerPage = 10;

// Makes an object grow from 0.7 of its size in 0.3 seconds once the delay has passed. Callers give
// neighbours rising delays so that they appear one after another.
tf::Tween& entry(tf::GameObject& o, float delay)
{
    tf::Tween& t = o.addComponent<tf::Tween>(tf::TweenKind::ScaleIn, 0.3f);
    t.scaleFrom = 0.7f;
    t.delay = delay;
    return t;
}

tf::GameObject& choiceCard(Build& b, tf::GameObject& panel, const char* name, float x,
                           tf::Color colour, const char* title, const char* line, Op op)
{
    // The button's caption is left empty because the card carries two texts of different sizes,
    // placed above and below its middle.
    tf::Button& face = button(b, panel, name, {{0.5f, 0.5f}, {400, 300}, {x, 10}}, colour, "", op);
    hud::text(face.gameObject(), "Title", {{0.5f, 0.5f}, {360, 70}, {0, -40}}, title, 48);
    hud::text(face.gameObject(), "Line", {{0.5f, 0.5f}, {390, 40}, {0, 30}}, line, 20, false);
    return face.gameObject();
}

void modeChoice(Build& b)
{
    tf::GameObject& panel = hud::fill(b.canvas, "ModePanelArcade");
    backdrop(panel);
    tf::GameObject& header = hud::fill(panel, "ModeDummyArcadePanel");
    hud::text(header, "Title", {{0.5f, 0}, {700, 60}, {0, 24}, {0.5f, 0}}, "CHOOSE A MODE", 42);
    b.m.modeDummyArcadePanel = header;
    tf::GameObject& campaign = choiceCard(b, panel, "CampaignButton", -220, colour::play,
                                          "CAMPAIGN", "50 levels in the city and the snow",
                                          &MainManager::openModePanel);
    // This button ends up with two listeners: choiceCard adds the one for loading, and the one
    // that picks the wave is added below. A single click triggers both.
    tf::GameObject& arcade = choiceCard(b, panel, "ArcadeButton", 220, colour::arcade, "ARCADE",
                                        "20 waves, one after another", &MainManager::loading);
    // The arcade starts at its first wave, whatever the campaign's progress.
    arcade.getComponent<tf::Button>()->onClick.addListener([ref = tf::Ref<MainManager>(b.m)] {
        if (MainManager* m = ref.get()) {
            m->selectLevel(MainManager::firstArcadeWave);
        }
    });
    entry(campaign, 0);
    entry(arcade, 0.08f);
    b.m.modeAnimatedArcade = {campaign, arcade};
    navigable(panel, &button(b, panel, "ModeArcadeBack", {{0, 1}, {200, 72}, {24, -30}, {0, 1}},
                             colour::quiet, "BACK", &MainManager::closeModePanelArcade));
    panel.setActive(false);
    b.m.modePanelArcade = panel;
}

// Counts the won levels of a mode, both ends included. modeCard writes the result into its text
// once, so the figure shows the progress at the time the menu was built.
int wonIn(const ModeInfo& mode)
{
    int won = 0;
    for (int n = mode.first; n <= mode.last; ++n) {
        won += GameState::levelCompleted(n) ? 1 : 0;
    }
    return won;
}

// A small picture of where a mode is fought: a city skyline, snowy hills with pines, or both
// side by side.
void modePicture(tf::GameObject& face, bool city, bool snow)
{
    tf::GameObject& pic = hud::node(face, "Picture", {{0.5f, 0}, {180, 64}, {0, 140}, {0.5f, 0}});
    // Places a shape by the middle of its lower edge, with bottom as its height above the
    // picture's lower edge. The sign is turned because y grows downwards. The shapes ignore
    // touches so that these reach the mode's button.
    const auto shape = [&](const char* name, float x, float bottom, tf::Vec2 size, tf::Color c,
                           float r) {
        hud::image(pic, name, {{0.5f, 1}, size, {x, -bottom}, {0.5f, 1}}, c, r).raycastTarget =
            false;
    };
    // When both scenes are drawn, the snow moves 45 to the right and the buildings start further
    // left, so each gets about half of the picture.
    const float snowAt = city ? 45.0f : 0.0f;
    if (snow) {
        const tf::Color white = tf::Color::fromHex(0xe6eef5);
        // Beside a city the hill spans -8 to 82; alone it spans -88 to 72. Both stay within the
        // picture's half width of 90.
        shape("Hill", snowAt - 8, 0, {city ? 90.0f : 160.0f, 22}, white, 11);
        const tf::Color pine = tf::Color::fromHex(0x1d3b2c);
        const std::vector<float> pines = city ? std::vector<float>{snowAt - 16, snowAt + 20}
                                              : std::vector<float>{-52, -6, 40};
        for (const float x : pines) {
            // Three layers, each narrower than the one below, make a tree. Each starts 4 below the
            // top of the previous one, so no gap shows: the first ends at 30 and the second begins
            // at 26.
            shape("Pine", x, 10, {34, 20}, pine, 6);
            shape("Pine", x, 26, {24, 18}, pine, 5);
            shape("Pine", x, 40, {14, 16}, pine, 4);
        }
    }
    if (city) {
        const float heights[] = {40, 58, 32, 50, 26};
        const int count = snow ? 3 : 5;
        // Five buildings spaced 30 apart are centred from -60 to 60. With snow, three stand at
        // -78, -48 and -18 and end at -6, about where the hill begins.
        const float first = snow ? -78.0f : -60.0f;
        for (int i = 0; i < count; ++i) {
            shape("Building", first + 30.0f * float(i), 0, {24, heights[i]},
                  tf::Color::fromHex(i % 2 == 0 ? 0xb9b4a8 : 0x8d8a80), 3);
        }
    }
}

void modeCard(Build& b, tf::GameObject& row, int k)
{
    const ModeInfo& mode = kModes[k];
    // Puts the four cards at -393, -131, 131 and 393. With cards 240 wide this leaves 22 between
    // them and takes 1026 of the row's 1040.
    const float x = (float(k) - 1.5f) * 262;
    tf::GameObject& slot = hud::node(row, "Mode" + std::to_string(k),
                                     {{0.5f, 0.5f}, {240, 280}, {x, 0}});
    // Added before the card's face and 14 larger each way, so it lies behind and shows as a gold
    // edge 7 wide. It must stay ahead of the face in this order.
    tf::Image& flare = hud::image(slot, "ModeFlare" + std::to_string(k), {{0.5f, 0.5f}, {254, 294}},
                                  colour::gold, 30);
    flare.raycastTarget = false;
    tf::Tween& glow = flare.gameObject().addComponent<tf::Tween>(tf::TweenKind::Pulse, 1.2f);
    glow.pulseScale = 1.04f;
    glow.ease = tf::Ease::InOutSine;
    // Hidden until a mode is to be marked; modeFlare[k] belongs to mode k.
    flare.gameObject().setActive(false);
    b.m.modeFlare.emplace_back(flare.gameObject());

    tf::Button& face = hud::button(
        slot, "ModeButton" + std::to_string(k), {{0.5f, 0.5f}, {240, 280}},
        k % 2 == 0 ? tf::Color::fromHex(0x3f6f8f) : tf::Color::fromHex(0x4f6f5f), "", 24);
    face.onClick.addListener([ref = tf::Ref<MainManager>(b.m), k] {
        if (MainManager* m = ref.get()) {
            m->selectMode(k);
        }
    });
    hud::text(face.gameObject(), "Name", {{0.5f, 0}, {220, 44}, {0, 40}, {0.5f, 0}}, mode.name, 26);
    hud::text(face.gameObject(), "Levels", {{0.5f, 0}, {220, 32}, {0, 96}, {0.5f, 0}}, mode.levels,
              20, false);
    // The two conditions give mode 0 and mode 2 a city, mode 1 snow and mode 3 both.
    modePicture(face.gameObject(), k != 1, k == 1 || k == 3);
    // Both ends count, so levels 31 to 50 make 20.
    const int total = mode.last - mode.first + 1;
    hud::text(face.gameObject(), "Won", {{0.5f, 1}, {220, 32}, {0, -36}, {0.5f, 1}},
              std::to_string(wonIn(mode)) + " / " + std::to_string(total) + " WON", 20);
    // The tween goes on the slot, not the face, so flare, face and lock grow together. The cards
    // start 0.05 seconds apart.
    entry(slot, 0.05f * float(k));
    b.m.modeAnimated.emplace_back(slot);
    // The first mode has no lock, so the list is shifted by one: the lock of mode k is modeLocks[k
    // - 1], and the object's name uses the same number.
    if (mode.opensAfter > 0) {
        // Touches go through to the mode's button, which refuses a locked mode itself.
        tf::Image& cover = hud::image(face.gameObject(), "ModeLock" + std::to_string(k - 1),
                                      {{0.5f, 0.5f}, {240, 280}},
                                      tf::Color{0.06f, 0.08f, 0.1f, 0.95f}, 24);
        cover.raycastTarget = false;
        tf::Text& need = hud::text(
            cover.gameObject(), "Need", {{0.5f, 1}, {220, 56}, {0, -24}, {0.5f, 1}},
            "WIN LEVEL " + std::to_string(mode.opensAfter) + "\nTO OPEN", 20);
        need.raycastTarget = false;
        hud::text(cover.gameObject(), "Locked", {{0.5f, 0.5f}, {220, 40}, {0, 0}}, "LOCKED", 30);
        b.m.modeLocks.emplace_back(cover.gameObject());
    }
}

void campaignModes(Build& b)
{
    tf::GameObject& panel = hud::fill(b.canvas, "ModePanel");
    backdrop(panel);
    tf::GameObject& header = hud::fill(panel, "ModeDummyPanel");
    hud::text(header, "Title", {{0.5f, 0}, {700, 60}, {0, 24}, {0.5f, 0}}, "CAMPAIGN", 42);
    b.m.modeDummyPanel = header;
    tf::GameObject& row = hud::node(panel, "Modes", {{0.5f, 0.5f}, {1040, 300}, {0, 10}});
    // The bound is the number of rows in kModes and must follow it if a mode is added; modeCard
    // does not check k.
    for (int k = 0; k < 4; ++k) {
        modeCard(b, row, k);
    }
    navigable(panel, &button(b, panel, "ModeBack", {{0, 1}, {200, 72}, {24, -30}, {0, 1}},
                             colour::quiet, "BACK", &MainManager::closeModePanel));
    panel.setActive(false);
    b.m.modePanel = panel;
}

void levelButton(Build& b, tf::GameObject& page, int level)
{
    // Position on the page, from zero. Level 27 gives 26 % 10 = 6: the second button of the lower
    // row, at x = -128 and y = 56.
    const int i = (level - 1) % kButtonsPerPage;
    const float x = (float(i % 5) - 2) * 128;
    const float y = i < 5 ? -56.0f : 56.0f;
    // Won levels in green, the rest in blue (a lock covers those not open yet).
    const tf::Color face = GameState::levelCompleted(level) ? colour::play : colour::action;
    tf::Button& btn = hud::button(page, "LevelButton" + std::to_string(level),
                                  {{0.5f, 0.5f}, {108, 92}, {x, y}}, face, std::to_string(level),
                                  18);
    // The caption is the only text under the button at this point. The lock added below brings a
    // second one, so this lookup belongs before it.
    btn.gameObject().getComponentInChildren<tf::Text>()->fontSize = 34;
    btn.onClick.addListener([ref = tf::Ref<MainManager>(b.m), level] {
        if (MainManager* m = ref.get()) {
            m->selectLevel(level);
        }
    });
    tf::Tween& pulse = btn.gameObject().addComponent<tf::Tween>(tf::TweenKind::Pulse, 0.9f);
    pulse.pulseScale = 1.12f;
    pulse.ease = tf::Ease::InOutSine;
    // Keeps the button still when its page is shown; the pulse has to be started by code. The
    // flare of a mode card does not set this.
    pulse.playOnEnable = false;
    b.m.levelbtns.emplace_back(btn.gameObject());
    // Level 1 has no lock, so the two lists are shifted against each other: level 27 is
    // levelbtns[26] but levelLocks[25]. Both rely on the levels being built in rising order.
    if (level > 1) {
        // Over the button but letting touches through: a locked level still shows its title.
        tf::Image& cover = hud::image(btn.gameObject(), "LevelLock" + std::to_string(level - 2),
                                      {{0.5f, 0.5f}, {108, 92}},
                                      tf::Color{0.04f, 0.05f, 0.07f, 0.72f}, 18);
        cover.raycastTarget = false;
        hud::text(cover.gameObject(), "Locked", {{0.5f, 1}, {104, 28}, {0, -4}, {0.5f, 1}},
                  "LOCKED", 20);
        b.m.levelLocks.emplace_back(cover.gameObject());
    }
}

void pageTurn(Build& b, tf::GameObject& page, bool forward)
{
    // The outermost level buttons end 310 from the centre and the arrow begins at 346, so they
    // stay apart, and its far edge at 430 is inside the page's half width of 450.
    const Place place{{0.5f, 0.5f}, {84, 92}, {forward ? 388.0f : -388.0f, 0}};
    // The direction decides name, place, sign and method together, so a page gets one arrow for
    // each call.
    button(b, page, forward ? "NextLevelPage" : "PreviousLevelPage", place, colour::quiet,
           forward ? ">" : "<",
           forward ? &MainManager::nextLevelPanel : &MainManager::previousLevelPanel);
}

} // namespace

void buildModePanels(Build& b)
{
    modeChoice(b);
    campaignModes(b);
}

void buildLevelPanel(Build& b)
{
    tf::GameObject& panel = hud::fill(b.canvas, "LevelPanel");
    backdrop(panel);
    b.m.levelTitle = hud::text(panel, "LevelTitle", {{0.5f, 0}, {600, 56}, {0, 22}, {0.5f, 0}},
                               "LEVEL 1", 44);
    // The description is aligned to the top so that a short text stays under the title instead of
    // moving to the middle of its box.
    tf::Text& description = hud::text(panel, "LevelDescription",
                                      {{0.5f, 0}, {kDescriptionWidth, 90}, {0, 80}, {0.5f, 0}}, "",
                                      kDescriptionSize, false);
    description.verticalAlignment = tf::TextVAlign::Top;
    b.m.levelDescription = description;
    tf::GameObject& pages = hud::node(panel, "LevelPages", {{0.5f, 0.5f}, {900, 220}, {0, 20}});
    for (int p = 0; p < kPages; ++p) {
        tf::GameObject& page = hud::fill(pages, "LevelPage" + std::to_string(p));
        for (int i = 1; i <= kButtonsPerPage; ++i) {
            // Page 3 with i = 4 gives level 3 * 10 + 4 = 34.
            levelButton(b, page, p * kButtonsPerPage + i);
        }
        // Only the last mode covers two pages, 31 to 40 and 41 to 50, so only these two are linked
        // by arrows. The other modes have one page each. If the ranges in kModes change, this
        // choice must change with them.
        if (p == kPages - 2) {
            pageTurn(b, page, true);
        } else if (p == kPages - 1) {
            pageTurn(b, page, false);
        }
        // The pages lie on top of each other, so all start hidden; levelSubPanel[p] is the page
        // that begins at level p * 10 + 1.
        page.setActive(false);
        b.m.levelSubPanel.emplace_back(page);
    }
    // The manager gets the button's object rather than the button itself, so the whole thing can
    // be shown or hidden.
    b.m.levelPlaybtn = button(b, panel, "LevelPlayButton",
                              {{0.5f, 1}, {280, 84}, {0, -30}, {0.5f, 1}}, colour::play, "PLAY",
                              &MainManager::playLevel)
                           .gameObject();
    navigable(panel, &button(b, panel, "LevelBack", {{0, 1}, {200, 72}, {24, -30}, {0, 1}},
                             colour::quiet, "BACK", &MainManager::closeLevelPanel));
    panel.setActive(false);
    b.m.levelPanel = panel;
}

void buildLoadingScreen(Build& b)
{
    tf::GameObject& cam = b.scene.createObject("LoadingCamera");
    tf::Camera& camera = cam.addComponent<tf::Camera>();
    camera.clearFlags = tf::Camera::ClearFlags::SolidColor;
    camera.backgroundColor = tf::Color::fromHex(0x0c1218);
    // An empty mask means this camera draws no scene objects and only clears to the dark colour.
    // It starts switched off, like the screen it goes with.
    camera.cullingMask = 0;
    cam.setActive(false);
    b.m.loadingCamera = cam;

    tf::GameObject& screen = hud::fill(b.canvas, "LoadingCanvas");
    backdrop(screen);
    hud::text(screen, "GetReady", {{0.5f, 0.5f}, {800, 40}, {0, -100}}, "GET READY", 26, false);
    b.m.loadingTitle = hud::text(screen, "LoadingTitle", {{0.5f, 0.5f}, {800, 80}, {0, -40}}, "",
                                 64);
    hud::text(screen, "Hint", {{0.5f, 0.5f}, {900, 36}, {0, 30}},
              "Drag the right side of the screen to turn the turret.", 22, false);
    tf::Image& spinner = hud::image(screen, "Spinner", {{0.5f, 1}, {56, 56}, {0, -150}, {0.5f, 1}},
                                    colour::play, 10);
    spinner.raycastTarget = false;
    auto spin = std::make_shared<tf::AnimationClip>("Spin", tf::WrapMode::Loop);
    // The clip finds its target by name, so this must match the name of the image created above
    // under the same screen. A full turn takes 1.2 seconds and ends at the angle where it began,
    // so the loop shows no jump.
    spin->rotation("Spinner", 0, {0, 0, 0}).rotation("Spinner", 1.2f, {0, 0, 360});
    tf::Animator& animator = screen.addComponent<tf::Animator>();
    animator.addState("Spin", spin);
    // The animation does not run until the animator is enabled; showing the screen alone leaves
    // the spinner still.
    animator.setEnabled(false);
    tf::GameObject& bar = hud::node(screen, "LoadingBar",
                                    {{0.5f, 1}, {560, 18}, {0, -90}, {0.5f, 1}});
    hud::image(bar, "Track", {{0.5f, 0.5f}, {560, 18}}, colour::track, 9);
    // The fill has the size of the track and covers it from one side as its amount rises. It
    // starts at 0, so only the track is visible at first; loadingBar is the image whose amount
    // shows the progress.
    tf::Image& fill = hud::image(bar, "Fill", {{0.5f, 0.5f}, {560, 18}}, colour::play, 9);
    fill.fillMethod = tf::FillMethod::Horizontal;
    fill.setFillAmount(0);
    b.m.loadingBar = fill;
    screen.setActive(false);
    b.m.loadingCanvas = screen;
}

} // namespace game::menu
