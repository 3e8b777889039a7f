/*
 * Moves the focus with keys, a virtual pad and touches, and checks which widget holds it and which
 * one gets tapped. The fixture puts four buttons into one scope and runs a frame, after which the
 * top one already has the focus, though no ring is shown. A key or pad button goes down and up
 * with a frame after each, so one call is one complete step. Results are read from UiNavigator,
 * the button counters, the slider's value and the draw list.
 */
#include <gtest/gtest.h>

#include "platform/input/Gamepad.h"
#include "platform/ui/NavScope.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiNavigator.h"
#include "support/VirtualPad.h"

#include "UiFixture.h"

namespace tf::test {
namespace {

// A 3-button column and a button to its right, in one scope; moves come from keys or a pad.
class UiNavigatorTest : public UiFixture {
protected:
    UiNavigatorTest()
    {
        panel = &box(*canvasObject, "Panel", 0, 0, 1280, 720);
        scope = &panel->addComponent<NavScope>();
        top = button(*panel, "Top", 100, 100, 200, 80);
        middle = button(*panel, "Middle", 100, 250, 200, 80);
        bottom = button(*panel, "Bottom", 100, 400, 200, 80);
        // Spans 260..340 in height, nearly level with Middle at 250..330, so a move to the right
        // from Middle leads here.
        side = button(*panel, "Side", 500, 260, 200, 80);
        frame();
    }

    void key(SDL_Keycode k)
    {
        Input::injectKeyDown(k);
        frame();
        // The up gets a frame of its own, so a second call with the same key is a new press and
        // not a longer hold.
        Input::injectKeyUp(k);
        frame();
    }
    void pad(VirtualPad& p, PadButton b)
    {
        p.setButton(b, true);
        frame();
        p.setButton(b, false);
        frame();
    }
    static PointerReceiver* focused() { return UiNavigator::get().focused(); }

    GameObject* panel = nullptr;
    NavScope* scope = nullptr;
    std::unique_ptr<Counted> top, middle, bottom, side;
};

TEST_F(UiNavigatorTest, ArrowKeysMoveTheFocusToTheNearestWidgetThatWayAndEnterTapsIt)
{
    EXPECT_EQ(focused(), top->button) << "the focus starts top left";
    EXPECT_FALSE(UiNavigator::get().focusShown());
    key(SDLK_DOWN); // the first move only shows the ring
    EXPECT_TRUE(UiNavigator::get().focusShown());
    EXPECT_EQ(focused(), top->button);
    key(SDLK_DOWN);
    EXPECT_EQ(focused(), middle->button);
    key(SDLK_RIGHT);
    EXPECT_EQ(focused(), side->button);
    key(SDLK_RIGHT);
    EXPECT_EQ(focused(), side->button) << "nothing further that way";
    key(SDLK_LEFT);
    key(SDLK_DOWN);
    EXPECT_EQ(focused(), bottom->button);
    // One key press makes a full press, release and click on the focused button, as a touch tap
    // would.
    key(SDLK_RETURN);
    EXPECT_EQ(bottom->clicks, 1);
    EXPECT_EQ(bottom->presses, 1);
    EXPECT_EQ(bottom->releases, 1);
    EXPECT_EQ(top->clicks + middle->clicks + side->clicks, 0);
}

TEST_F(UiNavigatorTest, APadMovesTapsAndGoesBackAndATouchHidesTheRing)
{
    VirtualPad p;
    scope->back = side->button;
    pad(p, PadButton::DpadDown);
    EXPECT_TRUE(UiNavigator::get().focusShown()) << "a pad in use shows the focus";
    EXPECT_EQ(focused(), top->button);
    // The first press only showed the ring, as with the keys; this one moves.
    pad(p, PadButton::DpadDown);
    EXPECT_EQ(focused(), middle->button);
    pad(p, PadButton::A);
    EXPECT_EQ(middle->clicks, 1);
    pad(p, PadButton::B);
    EXPECT_EQ(side->clicks, 1) << "B taps the scope's back button";

    // The left stick moves once as it leaves the centre, then repeats while held.
    p.setAxis(PadAxis::LeftY, 1);
    frame();
    EXPECT_EQ(focused(), bottom->button);
    // Centred after a single frame, before the repeat sets in, so the stick has moved the focus by
    // exactly one step.
    p.setAxis(PadAxis::LeftY, 0);
    frame();
    pad(p, PadButton::DpadUp);
    EXPECT_EQ(focused(), middle->button);

    // The four buttons give one item each, so more than four means that the ring is drawn too.
    // With its eight bars there are 12, and 4 once it is hidden.
    ASSERT_GT(draw().items.size(), 4u);
    const std::size_t withRing = draw().items.size();
    tap(Vec2(1000, 600)); // somewhere empty
    EXPECT_FALSE(UiNavigator::get().focusShown());
    EXPECT_EQ(draw().items.size(), withRing - 8) << "the ring's eight bars are gone";
}

TEST_F(UiNavigatorTest, TheScopeEnabledLastHasTheFocusAndOnlyUsableWidgetsTakeIt)
{
    GameObject& card = box(*canvasObject, "Card", 800, 100, 400, 400);
    // Enabled after the panel's scope, so it takes the focus although the panel's scope stays
    // enabled.
    card.addComponent<NavScope>();
    auto ok = button(card, "Ok", 50, 50, 200, 80);
    auto greyed = button(card, "Greyed", 50, 200, 200, 80);
    greyed->button->setInteractable(false);
    GameObject& sliderObject = box(card, "Volume", 50, 300, 300, 40);
    sliderObject.addComponent<Image>();
    Slider& volume = sliderObject.addComponent<Slider>();
    volume.setValue(0.5f);
    frame();
    EXPECT_EQ(focused(), ok->button);
    // The first press only shows the ring on Ok; the second one moves, past Greyed.
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    EXPECT_EQ(focused(), &volume) << "the greyed button is passed over";
    // The focused slider uses this key itself, so the focus stays and the value goes from 0.5 to
    // 0.6.
    key(SDLK_RIGHT);
    EXPECT_FLOAT_EQ(volume.value(), 0.6f) << "left and right move a slider";

    card.setActive(false);
    frame();
    EXPECT_EQ(focused(), top->button) << "closing the card gives the focus back below";

    // Suspended (a controls screen listening for a key), nothing moves.
    UiNavigator::get().setSuspended(true);
    key(SDLK_DOWN);
    // Pressed twice, since a single press without effect could also be the one that merely shows
    // the ring.
    key(SDLK_DOWN);
    EXPECT_EQ(focused(), top->button);
    UiNavigator::get().setSuspended(false);
}

TEST_F(UiNavigatorTest, WithoutAScopeNothingIsFocused)
{
    // This is the one scope there is, so the navigator has no widgets to choose from and Enter
    // finds nothing to tap.
    scope->setEnabled(false);
    key(SDLK_DOWN);
    key(SDLK_RETURN);
    EXPECT_EQ(focused(), nullptr);
    EXPECT_EQ(top->clicks + middle->clicks + bottom->clicks + side->clicks, 0);
}

} // namespace
} // namespace tf::test
