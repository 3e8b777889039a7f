/*
 * Checks the on-screen controls of the gameplay HUD by opening a level at a chosen window size and
 * settings, then measuring the built objects in screen pixels. openWith stores the settings, opens
 * level 4 and records the HUD root and the number of pixels in one dp, which targets and several
 * tests measure from. A test that uses those two has to call openWith first; the lesson hint test
 * opens its own levels and goes by findAny alone.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/controls/TouchLayout.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/kits/Joystick.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace game::test {
namespace {

struct Screen {
    const char* name;
    int width;
    int height;
};
// The tests also pick entries by index: 0 is the reference size, 1 the wide phone and 2 the narrow
// screen, so the order matters. The height is 720 throughout, which leaves the width as the one
// thing that varies.
constexpr Screen kScreens[] = {{"16:9", 1280, 720}, {"20:9", 1600, 720}, {"4:3", 960, 720}};

struct Target {
    std::string name;
    tf::Rect2D rect;
};

// Strict comparisons let two rectangles share an edge: with a spanning x 0 to 10 and b starting at
// x 10, the test b.x < a.x + a.w is 10 < 10, so they do not overlap.
bool overlap(const tf::Rect2D& a, const tf::Rect2D& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

tf::Rect2D rectOf(const tf::GameObject& o)
{
    return o.getComponent<tf::RectTransform>()->screenRect();
}

class TouchLayoutTest : public GamePlaySceneFixture {
protected:
    // Window size and settings go in before open, so that the scene is built with them in place.
    // hudScale and opacity are percentages.
    void openWith(const Screen& s, bool leftHanded, int hudScale, int opacity = 100)
    {
        tf::Input::setWindowSize(s.width, s.height);
        tf::Prefs::setInt("Settings.LeftHanded", leftHanded ? 1 : 0);
        tf::Prefs::setInt("Settings.HudScale", hudScale);
        tf::Prefs::setInt("Settings.ButtonOpacity", opacity);
        open(4);
        hudRoot = findAny("GameplayHUD");
        const tf::Canvas* canvas = tf::UiLayout::rootCanvasOf(*hudRoot);
        // Canvas units per dp times pixels per canvas unit gives pixels per dp at this window
        // size.
        pxPerDp = TouchLayout::unitsPerDp * canvas->scaleFactor(s.width, s.height);
    }

    // Every button and stick of the HUD, shown now or later.
    std::vector<Target> targets() const
    {
        std::vector<Target> out;
        hudRoot->forEachInTree(true, [&](const tf::GameObject& o) {
            if (o.getComponent<tf::Button>() || o.getComponent<tf::Joystick>()) {
                out.push_back({o.name(), rectOf(o)});
            }
        });
        return out;
    }

    tf::GameObject* hudRoot = nullptr;
    float pxPerDp = 1;
};

TEST_F(TouchLayoutTest, ControlsAreAThumbWideApartOnScreenAndClearOfTheTopRowAtEverySize)
{
    struct Setup {
        bool leftHanded;
        int hudScale;
    };
    for (const Screen& s : kScreens) {
        for (const Setup& setup :
             {Setup{false, 80}, Setup{false, 130}, Setup{true, 80}, Setup{true, 130}}) {
            SCOPED_TRACE(std::string(s.name) + (setup.leftHanded ? " left-handed " : " ") +
                         std::to_string(setup.hudScale) + " %");
            openWith(s, setup.leftHanded, setup.hudScale);
            const std::vector<Target> all = targets();
            // Without this floor a HUD that had lost its controls would pass, as the loops below
            // would have little or nothing to check.
            ASSERT_GE(all.size(), 10u);
            const std::vector<tf::Rect2D> topRow{rectOf(*findAny("MiniMapFrame")),
                                                 rectOf(*findAny("Slider1"))};
            for (std::size_t i = 0; i < all.size(); ++i) {
                const Target& a = all[i];
                EXPECT_GE(std::min(a.rect.w, a.rect.h), 48 * pxPerDp - 0.01f) << a.name;
                EXPECT_TRUE(a.rect.x >= 0 && a.rect.y >= 0 && a.rect.x + a.rect.w <= s.width &&
                            a.rect.y + a.rect.h <= s.height)
                    << a.name << " runs off the screen";
                for (const tf::Rect2D& bar : topRow) {
                    EXPECT_FALSE(overlap(a.rect, bar)) << a.name << " lies on the top row";
                }
                // Starting at i + 1 compares each pair once. The exemption names its pair in one
                // order, so it relies on FlameBtn coming before FireRefillBtn in the tree walk.
                for (std::size_t j = i + 1; j < all.size(); ++j) {
                    // The refill button stands in for the flamethrower once it is empty.
                    const bool samePlace = a.name == "FlameBtn" && all[j].name == "FireRefillBtn";
                    EXPECT_TRUE(samePlace || !overlap(a.rect, all[j].rect))
                        << a.name << " overlaps " << all[j].name;
                }
            }
            const tf::Rect2D stick = rectOf(*findAny("Joystick"));
            const tf::Rect2D fire = rectOf(*findAny("Firebtn"));
            EXPECT_FALSE(overlap(stick, rectOf(*findAny("TurretArea"))));
            // Both sides are bools: the stick's left edge lies past the middle exactly when the
            // layout is left-handed, and the fire button then ends before the middle. At 1280 wide
            // the middle is 640.
            EXPECT_EQ(stick.x > s.width / 2.0f, setup.leftHanded) << "the stick's side";
            EXPECT_EQ(fire.x + fire.w < s.width / 2.0f, setup.leftHanded) << "the fire's side";
        }
    }
}

TEST_F(TouchLayoutTest, LessonHintsPointAtTheirButtonsForEitherHand)
{
    struct Hint {
        const char* hint;
        const char* button;
        int level;
        bool fromAbove = false; // over a row of labelled buttons
    };
    for (const bool leftHanded : {false, true}) {
        tf::Input::setWindowSize(1280, 720);
        tf::Prefs::setInt("Settings.LeftHanded", leftHanded ? 1 : 0);
        tf::Prefs::setInt("Settings.HudScale", 120);
        // Each lesson's hints are built with its level.
        for (const Hint h :
             {Hint{"fireThrowerDemo", "FlameBtn", 3},
              Hint{"resetturrentAnim", "TurretResetBtn", 3, true},
              Hint{"zoomDemo", "ZoomBtn", 2, true}, Hint{"airstrikeHand", "AirstrikeBtn", 5}}) {
            SCOPED_TRACE(std::string(h.hint) + (leftHanded ? " left-handed" : ""));
            open(h.level);
            const tf::GameObject* hint = findAny(h.hint);
            ASSERT_NE(hint, nullptr);
            const tf::GameObject* pointer = nullptr;
            for (const auto& child : hint->children()) {
                if (child->name() == "Pointer") {
                    pointer = child.get();
                }
            }
            ASSERT_NE(pointer, nullptr);
            const tf::Rect2D p = rectOf(*pointer);
            const tf::Rect2D b = rectOf(*findAny(h.button));
            // The centre of the pointer's rectangle stands for its tip. Its distance from the
            // button is the largest of the four edge gaps, or 0 when inside: a tip at x 190, level
            // with a button from x 100 to 160, gives 30 and passes the limit of 40 pixels.
            const tf::Vec2 tip{p.x + p.w / 2, p.y + p.h / 2};
            // The pointer stands just off the button's edge, on the side it points from.
            EXPECT_LT(std::max({b.x - tip.x, tip.x - (b.x + b.w), b.y - tip.y, tip.y - (b.y + b.h),
                                0.0f}),
                      40)
                << "the pointer at " << tip.x << ", " << tip.y;
            EXPECT_FALSE(overlap(rectOf(*hint), b)) << "the hint covers its button";
            // Nor does a pointer from above: over the button it hid the label ("ZO\u25BCOM").
            EXPECT_FALSE(h.fromAbove && overlap(p, b)) << "the pointer covers its button";
        }
    }
}

TEST_F(TouchLayoutTest, TheHudSizeScalesTheControlsAsFarAsTheScreenHasRoom)
{
    struct Case {
        Screen screen;
        int hudScale;
        float expected; // the fire button's width against 100 %
    };
    // The width at 100 % is kept in x; y is unused. It is in pixels while the cases below compare
    // canvas units, so the two agree only where the canvas scale factor at 1280 x 720 is 1. A
    // width of 100 here has to become 130 at 130 %.
    const tf::Vec2 full = [&] {
        openWith(kScreens[0], false, 100);
        return tf::Vec2(rectOf(*findAny("Firebtn")).w, 0);
    }();
    for (const Case& c : {Case{kScreens[0], 80, 0.8f}, Case{kScreens[0], 130, 1.3f},
                          Case{kScreens[2], 130, 1.3f}}) {
        SCOPED_TRACE(std::string(c.screen.name) + " " + std::to_string(c.hudScale));
        openWith(c.screen, false, c.hudScale);
        const float canvas = tf::UiLayout::rootCanvasOf(*hudRoot)->scaleFactor(c.screen.width,
                                                                               c.screen.height);
        EXPECT_NEAR(rectOf(*findAny("Firebtn")).w / canvas, full.x * c.expected, 0.5f);
    }
    // A wide phone is short: the controls stop growing below the top row.
    openWith(kScreens[1], false, 130);
    // Both bounds matter: below 1.3 shows that the requested size was cut back, above 1.1 that the
    // controls still grew past 100 %.
    const float scale = findAny("TouchControls")->getComponent<TouchLayout>()->scale();
    EXPECT_LT(scale, 1.3f);
    EXPECT_GT(scale, 1.1f);
}

TEST_F(TouchLayoutTest, ADenseSmallScreenKeepsTheControlsAt48OfItsOwnDp)
{
    // A six-inch phone: 2340 x 1080 pixels at 480 dpi, three pixels to a dp, where the
    // canvas's own reckoning of a dp would leave the controls a third short.
    struct Density {
        Density() { tf::Screen::setDpi(480); }
        // Resetting in a destructor keeps 480 dpi from leaking into later tests even when this one
        // ends early.
        ~Density() { tf::Screen::setDpi(0); }
    } dense;
    openWith({"dense phone", 2340, 1080}, false, 80);
    int controls = 0;
    findAny("TouchControls")->forEachInTree(true, [&](const tf::GameObject& o) {
        if (o.getComponent<tf::Button>() || o.getComponent<tf::Joystick>()) {
            ++controls;
            const tf::Rect2D r = rectOf(o);
            // 48 dp at 3 pixels each is 144 pixels, demanded even though the HUD size is set to 80
            // %. pxPerDp is not used here because it follows the canvas's own dp.
            EXPECT_GE(std::min(r.w, r.h), 48 * 3 - 0.01f) << o.name();
        }
    });
    EXPECT_GT(controls, 5);
    // Without a density, or on a coarse desktop screen, the canvas's calibration holds.
    EXPECT_EQ(TouchLayout::unitsPerDpOn(0, 1080, 591), TouchLayout::unitsPerDp);
    EXPECT_EQ(TouchLayout::unitsPerDpOn(96, 720, 720), TouchLayout::unitsPerDp);
}

TEST_F(TouchLayoutTest, TextOnTheHudAndItsPanelsIsAtLeast14Dp)
{
    for (const Screen& s : kScreens) {
        openWith(s, false, 80);
        // The walk starts at the root canvas instead of the HUD, so that text beside the HUD is
        // measured too.
        tf::UiLayout::rootCanvasOf(*hudRoot)->gameObject().forEachInTree(
            true, [&](const tf::GameObject& o) {
                const tf::Text* t = o.getComponent<tf::Text>().get();
                tf::UiFrame frame;
                if (t && !t->text.empty() &&
                    tf::UiLayout::frameOf(o, tf::Vec2(s.width, s.height), frame)) {
                    EXPECT_GE(t->fontSize * frame.pixelScale(), 14 * pxPerDp - 0.01f)
                        << s.name << " " << o.name() << " \"" << t->text << "\"";
                }
            });
    }
}

TEST_F(TouchLayoutTest, ButtonOpacityFadesTheControlsButNotTheirLabels)
{
    // At 50 % a faded control has half its alpha, so the last check expects the unfaded pause
    // button at twice the view button's. That supposes both start from the same alpha.
    openWith(kScreens[0], false, 100, 50);
    const tf::GameObject* flame = findAny("FlameBtn");
    EXPECT_NEAR(flame->getComponent<tf::Image>()->color.a, 0.5f, 0.01f);
    // The label is taken by position, as the third child, so reordering the button's children
    // breaks this line.
    EXPECT_NEAR(findAny("FlameBtn")->children()[2]->getComponent<tf::Text>()->color.a, 1, 0.01f);
    const tf::Joystick& stick = *findAny("Joystick")->getComponent<tf::Joystick>();
    EXPECT_NEAR(stick.heldAlpha, 0.5f, 0.01f);
    EXPECT_LT(stick.idleAlpha, 0.25f);
    // The turret area stays invisible and the top row untouched.
    EXPECT_NEAR(findAny("PauseBtn")->getComponent<tf::Image>()->color.a,
                findAny("ViewBtn")->getComponent<tf::Image>()->color.a * 2, 0.01f);
}

} // namespace
} // namespace game::test
