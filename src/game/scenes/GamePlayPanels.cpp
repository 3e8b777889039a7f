/*
 * Builds the battle's panels under the canvas and hands each one to the controller, which can then
 * show and hide them. buildGamePlayPanels runs the private builders in turn; most of them share a
 * button row, which ties a press to a controller operation, and a full-screen overlay with an
 * optional caption. The order of the calls matters, because panels made later lie above earlier
 * ones. setWaveObjectives is a separate, later step: it rewrites the wave cards that
 * buildArcadeCaptions appended to Objectives, so those cards must exist first.
 */
#include "game/scenes/GamePlayPanels.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "game/data/LevelData.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/HudWidgets.h"
#include "game/scenes/PromotionCards.h"
#include "game/services/CustomAds.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavScope.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using hud::Place;
using Op = void (Level_Manger::*)();

const tf::Color kPanelButton = tf::Color::fromHex(0x3f7fbf);
const tf::Color kWarning = tf::Color::fromHex(0xffb74d);

// One button of a panel: its object's name, the words on it and what it calls.
struct PanelButton {
    const char* name;
    const char* label;
    // A member of the controller that takes no arguments and returns nothing, so one row can mix
    // any such operations.
    Op op;
};

// A row of big buttons along the bottom of a card; returns the buttons' objects.
std::vector<tf::GameObject*> buttonRow(tf::GameObject& card, Level_Manger& m, float cardWidth,
                                       std::initializer_list<PanelButton> buttons)
{
    // Filled in the order of the list, so callers can pick a button by position: the pause panel
    // takes the first, the respawn and consumable panels the last. The pointers do not own the
    // objects, which belong to the card's tree.
    std::vector<tf::GameObject*> out;
    // Wide enough that the longest label stays at 14 dp (hud::labelSize fits it to the width).
    std::size_t longest = 0;
    for (const PanelButton& b : buttons) {
        longest = std::max(longest, std::string_view(b.label).size());
    }
    // All buttons of a row share the width of the longest label. "Restart" gives 7 * 19 = 133 and
    // falls back to 180, while "Watch video" gives 11 * 19 = 209.
    const float width = std::max(180.0f, float(longest) * 19);
    const float gap = 24;
    const float total = float(buttons.size()) * width + float(buttons.size() - 1) * gap;
    // Centres the row on the card. Three buttons of 180 take 3 * 180 + 2 * 24 = 588, so on a card
    // 680 wide the first starts at 46 and the next ones at 250 and 454. Nothing shrinks a row that
    // is too wide: x would then be negative, so cardWidth must match the width given to
    // hud::panel.
    float x = (cardWidth - total) / 2;
    for (const auto& [name, label, op] : buttons) {
        // Anchor and pivot are both the bottom left corner, so x is the button's left edge and its
        // bottom edge stays 28 above the card's.
        tf::Button& b = hud::button(card, name, {{0, 1}, {width, 72}, {x, -28}, {0, 1}},
                                    kPanelButton, label, 20);
        hud::onClick(b, m, op);
        b.gameObject().addComponent<tf::Tween>(tf::TweenKind::ScaleIn, 0.3f);
        out.push_back(&b.gameObject());
        x += width + gap;
    }
    return out;
}

// The button that a pad's B (or Backspace) presses on this panel: the way out that changes
// nothing.
void setBackButton(tf::GameObject& panel, tf::GameObject& button)
{
    // The panel must already carry a NavScope, as the result is used without a check.
    panel.getComponent<tf::NavScope>()->back = button.getComponent<tf::Button>();
}

// Makes a full-screen image, switched off, with a centred caption unless the string is empty. The
// image keeps its default raycastTarget, which the clear cover panel depends on to hold touches
// back.
tf::GameObject& overlay(tf::GameObject& canvas, const std::string& name, tf::Color colour,
                        const std::string& caption)
{
    tf::GameObject& o = hud::fill(canvas, name);
    o.addComponent<tf::Image>().color = colour;
    if (!caption.empty()) {
        hud::text(o, "Caption", {{0.5f, 0.5f}, {600, 80}}, caption, 44);
    }
    o.setActive(false);
    return o;
}

// Unlike the overlays, the flash stays active all the time and hides by having an alpha of 0. A
// hit is shown by playing the "Panel animation" state, not by switching the object on.
tf::GameObject& damageFlash(tf::GameObject& canvas)
{
    tf::GameObject& flash = hud::fill(canvas, "DamageFlash");
    tf::Image& red = flash.addComponent<tf::Image>();
    red.color = tf::Color{0.85f, 0.05f, 0.05f, 0};
    // The image covers the whole screen and is always active, so as a raycast target it would take
    // the touches meant for the controls and panels under it.
    red.raycastTarget = false;
    auto idle = std::make_shared<tf::AnimationClip>("Idle");
    idle->alpha("", 0, 0);
    auto hit = std::make_shared<tf::AnimationClip>("Panel animation");
    // Each key is a time and an alpha: clear at 0, up to 0.45 at 0.08, and clear again at 0.45.
    // Starting and ending at 0 lets the clip join the idle state without a jump.
    hit->alpha("", 0, 0).alpha("", 0.08f, 0.45f).alpha("", 0.45f, 0);
    tf::Animator& animator = flash.addComponent<tf::Animator>();
    animator.addState("Idle", idle);
    // The last field names the state that follows, so the flash returns to "Idle" by itself.
    animator.addState(tf::AnimatorState{"Panel animation", hit, 1, "Idle"});
    return flash;
}

// Entry 1 of AllPanels. Its buttons are also collected in pauseAnimated, in the order they stand
// in the row.
void buildPausePanel(tf::GameObject& canvas, Level_Manger& m)
{
    tf::GameObject* card = nullptr;
    tf::GameObject& panel = hud::panel(canvas, "PausePanel", "Paused", {680, 320}, &card);
    const std::vector<tf::GameObject*> buttons = buttonRow(
        *card, m, 680,
        {{"ResumeBtn", "Resume", &Level_Manger::Resume},
         {"RestartBtn", "Restart", &Level_Manger::Restart},
         {"HomeBtn", "Home", &Level_Manger::Home}});
    for (tf::GameObject* b : buttons) {
        m.pauseAnimated.emplace_back(b);
    }
    // The first button is Resume, so going back just continues the battle.
    setBackButton(panel, *buttons[0]);
    m.AllPanels[1] = panel;
}

// Entry 2 of AllPanels. No back button is set here, since each choice leaves the finished level or
// starts it again. Moneytext holds "0" until the controller writes the coins.
void buildCompletePanel(tf::GameObject& canvas, Level_Manger& m)
{
    tf::GameObject* card = nullptr;
    tf::GameObject& panel = hud::panel(canvas, "LevelCompletePanel", "Level complete", {680, 360},
                                       &card);
    hud::text(*card, "CoinsCaption", {{0.5f, 0.5f}, {300, 36}, {0, -70}}, "Coins", 24, false);
    m.Moneytext = hud::text(*card, "Moneytext", {{0.5f, 0.5f}, {300, 60}, {0, -20}}, "0", 40);
    buttonRow(*card, m, 680,
              {{"NextBtn", "Next", &Level_Manger::Next},
               {"RestartBtn", "Restart", &Level_Manger::Restart},
               {"HomeBtn", "Home", &Level_Manger::Home}});
    // Beside the coins, below the title: in the corner it sat over the title's end.
    tf::Button& share = hud::button(*card, "ShareBtn", {{1, 0}, {150, 64}, {-20, 100}, {1, 0}},
                                    kPanelButton, "Share", 16);
    hud::onClick(share, m, &Level_Manger::Share);
    m.AllPanels[2] = panel;
}

// Builds the fail panel as entry 3, then the defeat overlay and the respawn offer, which are kept
// in fields of their own instead of in AllPanels.
void buildFailPanels(tf::GameObject& canvas, Level_Manger& m)
{
    tf::GameObject* card = nullptr;
    tf::GameObject& fail = hud::panel(canvas, "FailPanel", "Mission failed", {560, 300}, &card);
    buttonRow(*card, m, 560,
              {{"RestartBtn", "Restart", &Level_Manger::Restart},
               {"HomeBtn", "Home", &Level_Manger::Home}});
    m.AllPanels[3] = fail;
    m.defeatPanel = overlay(canvas, "DefeatPanel", tf::Color{0, 0, 0, 0.35f}, "Tank destroyed");

    // This call points card at the respawn panel's card, so everything added to the fail card has
    // to come before it.
    tf::GameObject& respawn = hud::panel(canvas, "RespawnPanel", "Respawn?", {560, 300}, &card);
    // The last button is the refusal. The vector is a temporary, but it lives until the end of the
    // whole call, and the object it points to belongs to the card.
    setBackButton(
        respawn,
        *buttonRow(*card, m, 560,
                   {{"RespawnVideoBtn", "Watch video", &Level_Manger::callAdsMAnagerReward},
                    {"RespawnCloseBtn", "No thanks", &Level_Manger::closeRespawnPanel}})
             .back());
    m.respwanPanel = respawn;
    tf::GameObject& ring = card->addChild("RespawnAnim");
    ring.addComponent<tf::Tween>(tf::TweenKind::Pulse, 1.0f);
    m.respawnAnim = ring;
}

// Both panels follow one pattern: a price line, a warning that starts hidden, and a buy and a
// close button, with close as the way back. The prices are plain text here, so they must be kept
// equal to what the buying operations charge.
void buildConsumablePanels(tf::GameObject& canvas, Level_Manger& m)
{
    tf::GameObject* card = nullptr;
    tf::GameObject& refill = hud::panel(canvas, "FireRefillPanel", "Flamethrower charge",
                                        {600, 320}, &card);
    hud::text(*card, "Price", {{0.5f, 0.5f}, {500, 40}, {0, -30}}, "1 charge for 1000 coins", 26,
              false);
    m.coinsWarningFlame = hud::text(*card, "CoinsWarning", {{0.5f, 0.5f}, {500, 36}, {0, 14}},
                                    "Not enough coins", 24)
                              .gameObject();
    m.coinsWarningFlame->getComponent<tf::Text>()->color = kWarning;
    m.coinsWarningFlame->setActive(false);
    setBackButton(refill,
                  *buttonRow(*card, m, 600,
                             {{"BuyFireBtn", "Buy", &Level_Manger::buyFirethrower},
                              {"CloseFireBtn", "Close", &Level_Manger::hideFireRefillPanel}})
                       .back());
    m.fireRefillPanel = refill;
    // A clear background leaves just the caption visible, though the overlay still covers the full
    // screen.
    m.Adtxtfire = overlay(canvas, "AdTxtFire", tf::Color{0, 0, 0, 0}, "Fetching video...");

    tf::GameObject& health = hud::panel(canvas, "GetHealthPanel", "Repair", {600, 320}, &card);
    hud::text(*card, "Price", {{0.5f, 0.5f}, {500, 40}, {0, -30}}, "Full health for 1000 coins", 26,
              false);
    m.notenoughtHealth = hud::text(*card, "NotEnoughCoins", {{0.5f, 0.5f}, {500, 36}, {0, 14}},
                                   "Not enough coins", 24)
                             .gameObject();
    m.notenoughtHealth->setActive(false);
    setBackButton(health,
                  *buttonRow(*card, m, 600,
                             {{"BuyHealthBtn", "Buy", &Level_Manger::gethealthviacoins},
                              {"CloseHealthBtn", "Close", &Level_Manger::closeGetHealthPanel}})
                       .back());
    m.gethealthPanel = health;
}

// Builds the arcade's sound, texts and wave cards. The cards are appended to Objectives, so that
// list must be empty beforehand for an index to match its wave.
void buildArcadeCaptions(tf::GameObject& canvas, Level_Manger& m)
{
    tf::GameObject& winning = canvas.addChild("WinningAudio");
    tf::AudioSource& sound = winning.addComponent<tf::AudioSource>();
    sound.clip = tf::SoundBank::shared().get("win");
    // With the object switched off below, the clip is tied to the object being switched on, not to
    // the scene's start.
    sound.playOnAwake = true;
    winning.setActive(false);
    m.winningAudio = winning;
    m.congratsTextArcade = hud::text(canvas, "CongratsText", {{0.5f, 0.3f}, {800, 70}},
                                     "Wave cleared!", 52)
                               .gameObject();
    m.congratsTextArcade->setActive(false);
    m.startText = hud::text(canvas, "StartText", {{0.5f, 0.45f}, {300, 140}}, "10", 110);
    // Here the text component is disabled while its object stays active, unlike CongratsText. To
    // show it, enable the component; activating the object changes nothing. The same goes for
    // nextwavetext.
    m.startText->setEnabled(false);
    m.nextwavetext = hud::text(canvas, "NextWaveText", {{0.5f, 0.3f}, {800, 60}}, "Next wave in",
                               40);
    m.nextwavetext->setEnabled(false);
    m.backPanel = overlay(canvas, "BackPanel", tf::Color{0, 0, 0, 0.5f}, "");
    // Entry 0 stays empty, because the first wave has no card. It keeps the other indices in step
    // with the waves.
    m.Objectives.emplace_back();
    // Makes 19 cards, entries 1 to 19. For wave = 1 the object is "Objective52" and the title
    // "Wave 2"; the last is "Objective70" with "Wave 20".
    for (int wave = 1; wave < 20; ++wave) {
        tf::GameObject* card = nullptr;
        tf::GameObject& objective = hud::panel(canvas, "Objective" + std::to_string(50 + wave + 1),
                                               "Wave " + std::to_string(wave + 1), {620, 240},
                                               &card);
        // The name "Goal" is how setWaveObjectives finds this text, and the words are what a wave
        // without its own objective shows.
        hud::text(*card, "Goal", {{0.5f, 0.5f}, {560, 80}, {0, 10}}, "Destroy every enemy tank", 26,
                  false);
        m.Objectives.emplace_back(objective);
    }
    tf::GameObject& fade = overlay(canvas, "FadeInScreen", tf::Color{0, 0, 0, 1}, "");
    fade.addComponent<tf::Tween>(tf::TweenKind::FadeIn, 0.6f);
    m.fadeinScreen = fade;
}

// The cross-promotion card: a corner card with no backdrop, shown beside the pause, fail and
// complete panels, so it never covers their buttons. Its pictures turn over one another; the
// component that turns them sits on an object of its own that stays active.
tf::GameObject& promotionCard(tf::GameObject& canvas, Level_Manger& m)
{
    tf::GameObject& card = hud::node(canvas, "AdsPanel", {{0, 1}, {260, 170}, {24, -24}, {0, 1}});
    // The anchor is the card's top edge and the pivot the title's bottom, so the title stands 4
    // above the card and leaves the pictures clear.
    hud::text(card, "Title", {{0.5f, 0}, {240, 30}, {0, -4}, {0.5f, 1}}, "More games", 20);
    CustomAds& promotion = canvas.addChild("CustomAds").addComponent<CustomAds>();
    tf::GameObject& pictures = hud::node(card, "Pictures",
                                         {{0.5f, 1}, {260, 140}, {0, 0}, {0.5f, 1}});
    m.ads = promotion;
    // The size repeats that of the Pictures node above; change both together.
    m.adsImg = buildPromotionPictures(pictures, {260, 140}, promotion);
    card.setActive(false);
    return card;
}

} // namespace

// Waves that are skipped keep the card's default words. If the cards are not built yet, Objectives
// is empty and every level is skipped without a message.
void setWaveObjectives(Level_Manger& m, const std::vector<LevelData>& levels)
{
    for (const LevelData& level : levels) {
        // Level 52 gives entry 1 and level 70 entry 19. A number below 51 wraps round to a huge
        // index, which the next test also rejects.
        const std::size_t index = std::size_t(level.number - 51);
        // Level 51 must be left out as well: its entry 0 holds no panel to search.
        if (level.number <= 51 || index >= m.Objectives.size() || level.objective.empty()) {
            continue;
        }
        // The cards are inactive at this point, so the search has to include inactive objects.
        m.Objectives[index]->forEachInTree(true, [&](const tf::GameObject& o) {
            if (o.name() == "Goal") {
                o.getComponent<tf::Text>()->text = level.objective;
            }
        });
    }
}

// Each step adds to the canvas above what is there already, so moving a call changes what covers
// what. The cover has to come before the panels, and the loading panel comes last to lie over all
// of them.
void buildGamePlayPanels(tf::GameObject& canvas, Level_Manger& m, tf::GameObject& hudRoot)
{
    // Seven fixed slots, emptied first so that no reference from an earlier build remains. The
    // builders write by index, so this must run before them. Slot 4 is not filled here, so check
    // it before use.
    m.AllPanels.assign(7, {});
    m.AllPanels[0] = hudRoot;
    // Under the panels and clear: it keeps touches off the battle while the victory and the
    // level-complete panel above it stay visible and their buttons take the pointer.
    m.hidePanel = overlay(canvas, "CoverPanel", tf::Color{0, 0, 0, 0}, "");
    buildPausePanel(canvas, m);
    buildCompletePanel(canvas, m);
    buildFailPanels(canvas, m);
    buildConsumablePanels(canvas, m);
    buildArcadeCaptions(canvas, m);
    m.adsPanel = promotionCard(canvas, m);
    m.AllPanels[5] = overlay(canvas, "MenuLoadingPanel", tf::Color::fromHex(0x11161c),
                             "Loading...");
    m.AllPanels[6] = damageFlash(canvas);
    m.loadingPanel = overlay(canvas, "LoadingPanel", tf::Color::fromHex(0x11161c), "Loading...");
}

} // namespace game
