/*
 * Measures the built menu without drawing it: buttons must be large enough for a thumb, texts must
 * fit their boxes, and letters must stay readable on several screen shapes. The tests walk every
 * object of the loaded scene, inactive ones included, so panels need not be opened to be measured.
 * Texts that change while the menu runs are the exception and are brought up and collected first.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/controls/TouchLayout.h"
#include "game/frontend/DailyReward.h"
#include "game/frontend/MenuFixture.h"
#include "game/scenes/MenuLook.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace game::test {
namespace {

// 48 dp at the reference canvas, where 1280 units span a phone's width.
constexpr float kTouchTarget = 64;

using MenuLayoutTest = MenuFixture;

// Every fixed-size rect of a widget of type W in the menu, panels shown or not.
template <class W, class Fn> void eachFixedRect(const Fn& fn)
{
    // Equal anchors tie the rect to a single point, so sizeDelta is its real size. With stretched
    // anchors it would be the difference from the parent's size, which is why those rects are left
    // out.
    tf::Engine::current().forEachRoot([&](const tf::GameObject& root) {
        root.forEachInTree(true, [&](const tf::GameObject& o) {
            const tf::RectTransform* r = o.getComponent<tf::RectTransform>().get();
            const W* w = o.getComponent<W>().get();
            if (w && r && r->anchorMin == r->anchorMax) {
                fn(o, *w, r->sizeDelta);
            }
        });
    });
}

TEST_F(MenuLayoutTest, EveryTouchTargetIsAtLeastAThumbWide)
{
    open();
    int buttons = 0;
    eachFixedRect<tf::Button>([&](const tf::GameObject& o, const tf::Button&, tf::Vec2 size) {
        ++buttons;
        EXPECT_GE(size.x, kTouchTarget) << o.name();
        EXPECT_GE(size.y, kTouchTarget) << o.name();
    });
    // Guards against an empty walk, in which no size would be checked and the test would still
    // pass.
    EXPECT_GT(buttons, 90) << "the menu's buttons were all looked at";
    // A slider's track is thin; the area around it that takes the finger is not.
    for (const char* area : {"SoundSlider", "SFXSlider"}) {
        // The touch area is found as the slider's last child, so a child added after it would be
        // measured in its place.
        const tf::GameObject* reach = findAny(area)->children().back().get();
        EXPECT_GE(reach->getComponent<tf::RectTransform>()->sizeDelta.y, kTouchTarget) << area;
    }
}

TEST_F(MenuLayoutTest, EveryTextFitsItsBox)
{
    // Fill the texts the menu writes while it runs: every tank's price, every gift.
    tf::Prefs::setInt("T1", 1);
    MainManager& m = open();
    m.openTankPanel();
    std::vector<std::string> prices;
    // Starts at 1 because each round steps forward before reading. Four tanks would give three
    // prices, those of tanks 1 to 3. They are gathered now because the text object keeps only the
    // latest.
    for (std::size_t i = 1; i < m.tanks.size(); ++i) {
        m.nextTank();
        prices.push_back(m.priceTxt->text);
    }
    const auto check = [](const std::string& name, const std::string& text, float fontSize,
                          bool bold, tf::Vec2 size) {
        // Width is checked line by line. An empty text yields no lines and passes.
        std::istringstream lines(text);
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count) {
            EXPECT_LE(menu::textWidth(line, fontSize, bold), size.x)
                << name << ": \"" << line << "\" at " << fontSize;
        }
        // A line takes 1.2 times the font size, and the box counts as at least 1.3 times. One line
        // therefore passes in any height, while two lines at size 20 need 2 × 20 × 1.2 = 48 units.
        EXPECT_LE(float(count) * fontSize * 1.2f, std::max(size.y, fontSize * 1.3f))
            << name << ": " << count << " lines";
    };
    eachFixedRect<tf::Text>([&](const tf::GameObject& o, const tf::Text& t, tf::Vec2 size) {
        check(o.name(), t.text, t.fontSize, t.bold, size);
    });
    const tf::Vec2 priceBox = m.priceTxt->gameObject().getComponent<tf::RectTransform>()->sizeDelta;
    for (const std::string& price : prices) {
        check("PriceTxt", price, m.priceTxt->fontSize, true, priceBox);
    }
}

} // namespace
} // namespace game::test

namespace game::test {
namespace {

// Menu text stays readable on every screen shape: at least 14 dp, every panel, shown or not.
TEST_F(MenuLayoutTest, EveryTextIsAtLeast14DpOnEveryScreenShape)
{
    tf::Prefs::setInt("T1", 1);
    MainManager& m = open();
    m.openTankPanel();
    // The same height in three proportions, 16:9, 20:9 and 4:3, as the canvas scale depends on
    // both width and height.
    for (const tf::Vec2 size : {tf::Vec2(1280, 720), tf::Vec2(1600, 720), tf::Vec2(960, 720)}) {
        tf::Input::setWindowSize(int(size.x), int(size.y));
        tf::Engine::current().forEachRoot([&](const tf::GameObject& root) {
            root.forEachInTree(true, [&](const tf::GameObject& o) {
                const tf::Text* t = o.getComponent<tf::Text>().get();
                const tf::Canvas* canvas = tf::UiLayout::rootCanvasOf(o);
                tf::UiFrame frame;
                // Texts that are empty, belong to no canvas or yield no frame are passed over.
                // frameOf comes last because it needs the object and fills in the frame used
                // below.
                if (!t || t->text.empty() || !canvas || !tf::UiLayout::frameOf(o, size, frame)) {
                    return;
                }
                // Units per dp times screen pixels per unit gives pixels per dp. At 4/3 units per
                // dp, the ratio behind 64 units for 48 dp, and a scale of 1, the least size is 14
                // × 4/3, about 18.67 pixels; the 0.01 allows for rounding.
                const float pxPerDp = TouchLayout::unitsPerDp *
                                      canvas->scaleFactor(int(size.x), int(size.y));
                EXPECT_GE(t->fontSize * frame.pixelScale(), 14 * pxPerDp - 0.01f)
                    << size.x << "x" << size.y << " " << o.name() << " \"" << t->text << "\"";
            });
        });
    }
}

} // namespace
} // namespace game::test
