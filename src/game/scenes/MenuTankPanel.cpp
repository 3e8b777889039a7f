// The garage's panel over the 3D set: the stats card of each tank, the price, the
// select and buy buttons, paging, the flags button and the not-enough-coins notice.
#include <algorithm>
#include <string>

#include "game/data/GameData.h"
#include "game/frontend/MainManager.h"
#include "game/frontend/RG_RotateAround.h"
#include "game/scenes/MenuBuild.h"
#include "game/scenes/MenuLook.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game::menu {

namespace {

using hud::Place;

// The strongest value of each quality across the tanks, so the bars compare tanks.
struct Maxima {
    // Zero is the floor for every quality: with no tanks, or none above zero, the field stays 0
    // and specRow() must not divide by it.
    float speed = 0;
    float turn = 0;
    float turret = 0;
    float firepower = 0;
    float armour = 0;
};

// A tank counts as strong as its best shell: explosion forces of 300 and 500 give 500, not their
// sum or mean. A tank without ammunition gives 0.
float firepower(const TankData& t)
{
    float best = 0;
    for (const AmmunitionData& a : t.ammunition) {
        best = std::max(best, a.explosionForce);
    }
    return best;
}

// Each quality is maximised on its own, so the five values may come from five different tanks. At
// least one tank therefore fills each bar whose maximum is above zero.
Maxima maxima(const std::vector<TankData>& tanks)
{
    Maxima m;
    for (const TankData& t : tanks) {
        m.speed = std::max(m.speed, t.speed);
        m.turn = std::max(m.turn, t.turnRate);
        m.turret = std::max(m.turret, t.turretTurnRate);
        m.firepower = std::max(m.firepower, firepower(t));
        // Armour is read from the tank's mass. specCard() passes the same field as the row's
        // value, and the two must change together or the bar no longer compares like with like.
        m.armour = std::max(m.armour, t.mass);
    }
    return m;
}

void specRow(tf::GameObject& card, int row, const char* label, float value, float max)
{
    // Rows are 44 units apart: row 0 sits at 112 and row 4 at 288, inside the card's height of
    // 340. The bar is 10 units lower than its label, which centres its 16 units on the label's 36.
    const float y = 112 + 44 * float(row);
    hud::text(card, label, {{0, 0}, {140, 36}, {24, y}, {0, 0}}, label, 20, true,
              tf::TextAlign::Left);
    tf::Slider& bar = hud::bar(card, std::string(label) + "Bar",
                               {{0, 0}, {166, 16}, {176, y + 10}, {0, 0}}, colour::play, 1);
    // The bar shows a share of the best tank: a speed of 12 against a maximum of 16 fills 0.75. A
    // maximum of 0 gives an empty bar instead of a division by zero.
    bar.setValueWithoutNotify(max > 0 ? value / max : 0);
}

// The object's name counts from 0 while the player reads a number from 1, so "TankSpecs0" shows
// "TANK 1 OF 5" when there are five tanks. Every card takes the same place on the panel, so each
// one starts inactive and just one should be shown at a time.
tf::GameObject& specCard(tf::GameObject& panel, const TankData& t, std::size_t index,
                         std::size_t count, const Maxima& m)
{
    tf::GameObject& card = hud::image(panel, "TankSpecs" + std::to_string(index),
                                      {{0, 0.5f}, {366, 340}, {24, 6}, {0, 0.5f}},
                                      tf::Color{0.15f, 0.19f, 0.23f, 0.92f}, 22)
                               .gameObject();
    tf::Tween& slide = card.addComponent<tf::Tween>(tf::TweenKind::Slide, 0.3f);
    slide.slideFrom = {-120, 0};
    slide.ease = tf::Ease::OutQuad;
    hud::text(card, "Name", {{0, 0}, {320, 44}, {24, 22}, {0, 0}}, t.name, 32, true,
              tf::TextAlign::Left);
    hud::text(card, "Number", {{0, 0}, {320, 30}, {24, 66}, {0, 0}},
              "TANK " + std::to_string(index + 1) + " OF " + std::to_string(count), 20, false,
              tf::TextAlign::Left);
    specRow(card, 0, "SPEED", t.speed, m.speed);
    specRow(card, 1, "TURNING", t.turnRate, m.turn);
    specRow(card, 2, "TURRET", t.turretTurnRate, m.turret);
    specRow(card, 3, "FIREPOWER", firepower(t), m.firepower);
    specRow(card, 4, "ARMOUR", t.mass, m.armour);
    card.setActive(false);
    return card;
}

// Must come before the panel's other widgets: this invisible button is 4000 units square and
// covers the whole panel, and the widgets added later lie over it and take their own touches.
void dragArea(Build& b, tf::GameObject& panel)
{
    // Drags that start over the open middle of the screen turn the view; ones that start on
    // the cards or buttons do not.
    tf::Button& area = hud::button(panel, "DragArea", {{0.5f, 0.5f}, {4000, 4000}},
                                   tf::Color{0, 0, 0, 0}, "", 0);
    // The main camera has to be set in b.m and already carry RG_RotateAround, since the result is
    // dereferenced straight away.
    RG_RotateAround& orbit = *b.m.mainCamera->getComponent<RG_RotateAround>();
    hud::onPress(area, orbit, &RG_RotateAround::ontouchHideArea);
    hud::onRelease(area, orbit, &RG_RotateAround::onReleaseHideArea);
}

void priceAndChoice(Build& b, tf::GameObject& panel)
{
    tf::Image& price = hud::image(panel, "PriceInfo", {{1, 0.5f}, {300, 96}, {-24, -36}, {1, 0.5f}},
                                  tf::Color{0.15f, 0.19f, 0.23f, 0.92f}, 22);
    coinIcon(price.gameObject(), "PriceCoin", {0, 0.5f}, 48, {20, 0}, {0, 0.5f});
    b.m.priceInfo = price.gameObject();
    b.m.priceTxt = hud::text(price.gameObject(), "PriceTxt",
                             {{1, 0.5f}, {210, 50}, {-20, 0}, {1, 0.5f}}, "", 28, true,
                             tf::TextAlign::Right);
    // Buy and select share one rectangle in the bottom right corner, so only one of the two
    // objects should be active for any given tank. Both are kept in b.m for that switch.
    const Place action{{1, 1}, {300, 84}, {-24, -30}, {1, 1}};
    b.m.buyBtn = button(b, panel, "BuyButton", action, colour::gold, "BUY", &MainManager::buyTank)
                     .gameObject();
    b.m.selectBtn = button(b, panel, "SelectButton", action, colour::play, "SELECT",
                           &MainManager::selectTank)
                        .gameObject();
}

// The buttons mirror each other around the centre line: at 104 wide and 150 off centre, they leave
// 196 units free between them.
void paging(Build& b, tf::GameObject& panel)
{
    b.m.previousTankBtn = button(b, panel, "PreviousTankButton",
                                 {{0.5f, 1}, {104, 84}, {-150, -30}, {0.5f, 1}}, colour::action,
                                 "<", &MainManager::previousTank)
                              .gameObject();
    b.m.nextTankbtn = button(b, panel, "NextTankButton",
                             {{0.5f, 1}, {104, 84}, {150, -30}, {0.5f, 1}}, colour::action, ">",
                             &MainManager::nextTank)
                          .gameObject();
}

// A full-size layer with the card on top, so it covers the garage while it is open. It is built
// active and switched off at the end, and its object is stored in b.m so that it can be shown when
// a purchase fails for lack of coins.
void coinsWarning(Build& b, tf::GameObject& panel)
{
    tf::GameObject& warning = hud::fill(panel, "CoinsWarning");
    dimmer(warning);
    tf::GameObject& face = card(warning, "WarningCard", {{0.5f, 0.5f}, {620, 300}});
    hud::text(face, "Title", {{0.5f, 0}, {560, 56}, {0, 28}, {0.5f, 0}}, "NOT ENOUGH COINS", 36);
    hud::text(face, "Hint", {{0.5f, 0}, {590, 36}, {0, 92}, {0.5f, 0}},
              "Win battles and collect daily gifts to earn more.", 20, false);
    navigable(warning, &button(b, face, "WarningOk", {{0.5f, 1}, {220, 72}, {0, -30}, {0.5f, 1}},
                               colour::action, "OK", &MainManager::closeCoinsWarning));
    warning.setActive(false);
    b.m.coinsWarning = warning;
}

} // namespace

// The order of the calls is also the stacking order: the drag area lies at the bottom, the cards
// and buttons over it, and the coins warning on top of them all. The panel itself is switched off
// once everything is in place.
void buildTankPanel(Build& b)
{
    tf::GameObject& panel = hud::fill(b.canvas, "TankPanel");
    dragArea(b, panel);
    hud::text(panel, "Title", {{0.5f, 0}, {400, 60}, {0, 18}, {0.5f, 0}}, "GARAGE", 44);
    navigable(panel, &button(b, panel, "GarageBack", {{0, 0}, {170, 64}, {24, 18}, {0, 0}},
                             colour::quiet, "BACK", &MainManager::closeTankSelection));
    // Taken over all tanks before the first card is built, since even the first card's bars depend
    // on the last tank.
    const Maxima m = maxima(b.game.tanks);
    for (std::size_t i = 0; i < b.game.tanks.size(); ++i) {
        // Cards are added in garage order, so the card at index i belongs to the tank at index i.
        b.m.tankSpecs.emplace_back(specCard(panel, b.game.tanks[i], i, b.game.tanks.size(), m));
    }
    priceAndChoice(b, panel);
    paging(b, panel);
    button(b, panel, "FlagsButton", {{0, 1}, {220, 84}, {24, -30}, {0, 1}}, colour::action, "FLAGS",
           &MainManager::openFlagPanel);
    coinsWarning(b, panel);
    panel.setActive(false);
    b.m.tankPanel = panel;
}

} // namespace game::menu
