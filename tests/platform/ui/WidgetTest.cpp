/*
 * Checks sliders, images, texts and layout through their values, their screen rectangles and the
 * draw list they produce. Positions are given in canvas units and come out in window pixels, which
 * are the same at 1280 x 720 and differ by a scale when a test draws at another size. The slider
 * tests share one slider with a fill and a handle, and gather its change notifications in a list
 * so that missing or extra ones show up.
 */
#include <variant>

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include "UiFixture.h"

namespace tf::test {
namespace {

using WidgetTest = UiFixture;

// Keeps the draw order, so q[0] is the quad drawn first; texts are left out. The quads are copied
// because callers pass a temporary list.
std::vector<Quad2D> quads(const DrawList2D& list)
{
    std::vector<Quad2D> out;
    for (const auto& item : list.items) {
        if (const auto* q = std::get_if<Quad2D>(&item)) {
            out.push_back(*q);
        }
    }
    return out;
}

// The small tolerance absorbs float rounding in scaled layouts.
void expectRect(const Rect2D& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.w, w, 1e-3f);
    EXPECT_NEAR(r.h, h, 1e-3f);
}

// A 400 x 40 slider at (100, 300) with a fill and a handle, range 0..10.
struct SliderParts {
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
    std::vector<float> changes;
};

class SliderTest : public WidgetTest {
protected:
    SliderTest()
    {
        GameObject& root = box(*canvasObject, "slider", 100, 300, 400, 40);
        root.addComponent<Image>();
        GameObject& fill = root.addChild("fill");
        parts.fill = &fill.addComponent<RectTransform>();
        parts.fill->stretch();
        fill.addComponent<Image>();
        GameObject& handle = root.addChild("handle");
        parts.handle = &handle.addComponent<RectTransform>();
        // A height delta of 0 does not mean no height: the handle comes out as tall as the slider,
        // 20 x 40.
        parts.handle->sizeDelta = Vec2(20, 0);
        handle.addComponent<Image>();
        parts.slider = &root.addComponent<Slider>();
        parts.slider->setFillRect(parts.fill);
        parts.slider->setHandleRect(parts.handle);
        parts.slider->setRange(0, 10);
        // Added after the range is set, so the list starts with the first change a test makes.
        parts.slider->onValueChanged.addListener([this](float v) { parts.changes.push_back(v); });
    }
    SliderParts parts;
};

TEST_F(SliderTest, PressAndDragSetTheValueAndMoveFillAndHandle)
{
    press(Vec2(200, 320)); // a quarter along
    EXPECT_FLOAT_EQ(parts.slider->value(), 2.5f);
    // 300 of the 400 units along, so 7.5 of 10. The fill becomes 300 wide, and the 20 wide handle
    // is centred on x 400 and starts at 390.
    move(Vec2(400, 330));
    EXPECT_FLOAT_EQ(parts.slider->value(), 7.5f);
    expectRect(parts.fill->screenRect(), 100, 300, 300, 40);
    expectRect(parts.handle->screenRect(), 390, 300, 20, 40);

    move(Vec2(900, 330)); // past the end, still dragging
    EXPECT_FLOAT_EQ(parts.slider->value(), 10);
    // Left of the slider and far above it: the drag goes on, x alone sets the value, and it is
    // clamped to 0.
    move(Vec2(-50, 100));
    EXPECT_FLOAT_EQ(parts.slider->value(), 0);
    release();
    // One entry for each new value; the release adds none.
    EXPECT_EQ(parts.changes, (std::vector<float>{2.5f, 7.5f, 10, 0}));

    press(Vec2(200, 320));
    // No frame runs before the lift, so the slider has to apply this move together with the up:
    // 200 of 400 gives 5.
    Input::injectTouchMove(0, Vec2(300, 320)); // and lifted before the next frame
    release();
    EXPECT_FLOAT_EQ(parts.slider->value(), 5);
}

TEST_F(SliderTest, ValueIsClampedRoundedAndNotifiedOnlyOnChange)
{
    parts.slider->setValue(42);
    EXPECT_FLOAT_EQ(parts.slider->value(), 10);
    // The value is already 10 after clamping 42, so this must not notify again.
    parts.slider->setValue(10);
    parts.slider->wholeNumbers = true;
    parts.slider->setValue(3.4f);
    EXPECT_FLOAT_EQ(parts.slider->value(), 3);
    // Moves the fill to 240 of 400 like any change but stays out of the list, which ends with 10
    // and 3.
    parts.slider->setValueWithoutNotify(6);
    EXPECT_FLOAT_EQ(parts.slider->normalizedValue(), 0.6f);
    EXPECT_EQ(parts.changes, (std::vector<float>{10, 3}));
    expectRect(parts.fill->screenRect(), 100, 300, 240, 40);

    parts.slider->setRange(0.2f, 0.8f); // no whole number inside: stays in range unrounded
    parts.slider->setValue(0.45f);
    EXPECT_FLOAT_EQ(parts.slider->value(), 0.45f);
    // Clamped to 0.8. Rounding that to 1 would leave the range, so it is kept as it is.
    parts.slider->setValue(2);
    EXPECT_FLOAT_EQ(parts.slider->value(), 0.8f);
}

TEST_F(SliderTest, ReversedRangeIsSwappedWithOneLogLine)
{
    // The limits end up as -5 and 5. The fixture cleared the log, so the single line counted below
    // comes from this test.
    parts.slider->setRange(5, -5);
    EXPECT_FLOAT_EQ(parts.slider->minValue(), -5);
    EXPECT_FLOAT_EQ(parts.slider->maxValue(), 5);
    EXPECT_EQ(EngineLog::lines().size(), 1u);
}

TEST_F(SliderTest, NonInteractableSliderIgnoresDrags)
{
    parts.slider->setInteractable(false);
    // On an interactable slider this press would give 7.5.
    press(Vec2(400, 320));
    release();
    EXPECT_FLOAT_EQ(parts.slider->value(), 0);
}

TEST_F(WidgetTest, ImageFillReachesTheDrawList)
{
    struct Case {
        FillMethod method;
        float set, drawn;
    };
    // Amounts outside 0..1 are clamped, so 1.5 is drawn as 1 and -1 as 0.
    const Case cases[] = {
        {FillMethod::Radial360, 0.5f, 0.5f}, {FillMethod::Horizontal, 0.25f, 0.25f},
        {FillMethod::Vertical, 1.5f, 1.0f},  {FillMethod::Radial360, -1, 0},
        {FillMethod::None, 0.3f, 1.0f}, // no fill method: drawn whole
    };
    Image& img = image(*canvasObject, "ring", 10, 10, 64, 64);
    img.fillOrigin = 1;
    for (const Case& c : cases) {
        img.fillMethod = c.method;
        img.setFillAmount(c.set);
        const auto q = quads(draw());
        // Holds for an amount of 0 as well: the quad stays in the list with nothing filled.
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q[0].fill, c.method);
        EXPECT_FLOAT_EQ(q[0].fillAmount, c.drawn);
        EXPECT_EQ(q[0].fillOrigin, 1);
    }
}

TEST_F(WidgetTest, CanvasScalesLayoutToTheWindow)
{
    // Bottom-right corner button, 100 x 100, 20 units in from both edges.
    GameObject& o = canvasObject->addChild("fire");
    auto& rt = o.addComponent<RectTransform>();
    // Anchor and pivot are both the bottom right corner, so negative offsets move the button
    // inwards.
    rt.place(Vec2(1, 1), Vec2(100, 100), Vec2(-20, -20), Vec2(1, 1));
    Image& img = o.addComponent<Image>();
    img.cornerRadius = 10;

    struct Case {
        int w, h;
        float scale;
    };
    // The scale is the geometric mean of the width and height ratios to 1280 x 720. For 2400 x
    // 1080 that is about 1.68; for 720 x 1280 the ratios 0.5625 and 1.78 cancel out to 1.
    const Case cases[] = {
        {1280, 720, 1},
        {2560, 1440, 2},
        {640, 360, 0.5f},
        // Wider than the reference: the geometric mean of 1.5 and 1.
        {1920, 720, std::sqrt(1.5f)},
        // A long phone, a portrait window and a 4:3 tablet: the corner still holds it.
        {2400, 1080, std::sqrt(1.875f * 1.5f)},
        {720, 1280, 1},
        {1024, 768, std::sqrt(0.8f * 768.0f / 720.0f)},
    };
    for (const Case& c : cases) {
        const auto q = quads(draw(c.w, c.h));
        ASSERT_EQ(q.size(), 1u);
        const float side = 100 * c.scale;
        const float inset = 20 * c.scale;
        // At 2560 x 1440 the side is 200 and the inset 40, so the button starts at x 2320 and y
        // 1200.
        expectRect(q[0].rect, static_cast<float>(c.w) - inset - side,
                   static_cast<float>(c.h) - inset - side, side, side);
        EXPECT_NEAR(q[0].cornerRadius, 10 * c.scale, 1e-3f);
    }

    canvas->matchWidthOrHeight = 1; // follow the height only
    // The height ratio is 1, so nothing is scaled although the window is wider: the left edge is
    // at 1920 - 20 - 100 = 1800.
    expectRect(quads(draw(1920, 720))[0].rect, 1920 - 120, 720 - 120, 100, 100);
}

TEST_F(WidgetTest, PointersUseTheLastDrawnWindowSize)
{
    auto b = button(*canvasObject, "b", 100, 100, 100, 100);
    // Drawing at twice the size is what changes the mapping for the taps below; no other call
    // tells the UI about it.
    draw(2560, 1440);
    tap(Vec2(150, 150));
    EXPECT_EQ(b->clicks, 0) << "the button is at 200..400 now";
    tap(Vec2(300, 300));
    EXPECT_EQ(b->clicks, 1);
}

TEST_F(WidgetTest, StretchAndNestingFollowTheParent)
{
    GameObject& panel = box(*canvasObject, "panel", 200, 100, 400, 300);
    GameObject& inner = panel.addChild("inner");
    // Insets of 10 and 20 at the left and top, 30 and 40 at the right and bottom, which leaves 360
    // x 240 of the 400 x 300 panel.
    inner.addComponent<RectTransform>().stretch(Vec2(10, 20), Vec2(30, 40));
    expectRect(inner.getComponent<RectTransform>()->screenRect(), 210, 120, 360, 240);

    panel.transform().setLocalScale(Vec3(0.5f, 0.5f, 1)); // about its pivot, the top left
    // The insets shrink with the panel: 200 + 5 and 100 + 10.
    expectRect(inner.getComponent<RectTransform>()->screenRect(), 205, 110, 180, 120);
}

TEST_F(WidgetTest, AContentScaledRectStillCoversItsParentAndItsCornersChildrenGrowInPlace)
{
    GameObject& zoom = canvasObject->addChild("zoom");
    RectTransform& rt = zoom.addComponent<RectTransform>();
    rt.stretch();
    // The scale now applies to the children and not to this rectangle, which goes on covering the
    // window. The corner's 80 x 40 becomes 100 x 50, so its left edge is at 1280 - 25 - 100 =
    // 1155.
    rt.scalesContent = true;
    zoom.transform().setLocalScale(Vec3(1.25f, 1.25f, 1));
    GameObject& corner = zoom.addChild("corner");
    corner.addComponent<RectTransform>().place(Vec2(1, 1), Vec2(80, 40), Vec2(-20, -10),
                                               Vec2(1, 1));
    auto b = button(corner, "b", 0, 0, 80, 40);

    expectRect(rt.screenRect(), 0, 0, 1280, 720);
    // 100 x 50 with its bottom right 25 and 12.5 in from the window's corner.
    expectRect(corner.getComponent<RectTransform>()->screenRect(), 1155, 657.5f, 100, 50);
    // Without the growth the button would start at (1180, 670), so this point is hit only if
    // pointers use the scaled rectangle.
    tap(Vec2(1165, 665));
    EXPECT_EQ(b->clicks, 1) << "pointers find the grown button where it is drawn";
}

TEST_F(WidgetTest, PressedButtonDarkensAndShrinksAndDisabledOneGreys)
{
    auto b = button(*canvasObject, "b", 100, 100, 100, 100);
    b->button->gameObject().getComponent<Image>()->color = Color{1, 0, 0, 1};

    press(Vec2(150, 150));
    Quad2D q = quads(draw())[0];
    EXPECT_LT(q.color.r, 1);
    EXPECT_LT(q.rect.w, 100);
    // The button is placed by its top left corner, yet the middle must stay at 150 while it
    // shrinks.
    EXPECT_NEAR(q.rect.x + q.rect.w / 2, 150, 1e-3f) << "shrinks about its centre";
    release();
    // After the release the colour and the size have to be exactly what they were, with nothing
    // left of the pressed look.
    q = quads(draw())[0];
    EXPECT_EQ(q.color, (Color{1, 0, 0, 1}));
    expectRect(q.rect, 100, 100, 100, 100);

    b->button->setInteractable(false);
    q = quads(draw())[0];
    // The image is pure red, so equal channels can only come from the disabled look.
    EXPECT_NEAR(q.color.r, q.color.g, 1e-5f) << "grey";
    EXPECT_NEAR(q.color.g, q.color.b, 1e-5f);
}

TEST_F(WidgetTest, TextCarriesItsStyleAndScaledSize)
{
    GameObject& o = box(*canvasObject, "title", 0, 0, 1280, 100);
    Text& t = o.addComponent<Text>("LEVEL 3");
    t.fontSize = 40;
    t.bold = true;
    t.outline = true;
    t.alignment = TextAlign::Center;
    // Twice the reference size, so the font size 40 becomes 80 and the 100 high box becomes 200.
    DrawList2D list = draw(2560, 1440);
    ASSERT_EQ(list.items.size(), 1u);
    // std::get throws if the item is of another kind, which fails the test.
    const auto& drawn = std::get<Text2D>(list.items[0]);
    EXPECT_EQ(drawn.text, "LEVEL 3");
    EXPECT_FLOAT_EQ(drawn.size, 80);
    EXPECT_TRUE(drawn.bold && drawn.outline);
    EXPECT_EQ(drawn.align, TextAlign::Center);
    expectRect(drawn.rect, 0, 0, 2560, 200);
    EXPECT_EQ(list.screenWidth, 2560);
}

TEST_F(WidgetTest, DrawOrderIsParentThenChildrenThenLaterSiblings)
{
    GameObject& a = box(*canvasObject, "a", 0, 0, 10, 10);
    a.addComponent<Image>().color = Color{1, 0, 0, 1};
    image(a, "a child", 0, 0, 5, 5).color = Color{0, 1, 0, 1};
    image(*canvasObject, "b", 0, 0, 10, 10).color = Color{0, 0, 1, 1};
    // The three colours tell the quads apart: red parent, green child, blue later sibling.
    const auto q = quads(draw());
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(q[1].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(q[2].color, (Color{0, 0, 1, 1}));
}

} // namespace
} // namespace tf::test
