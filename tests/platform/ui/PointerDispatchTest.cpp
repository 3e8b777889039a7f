/*
 * Injects touches, and in one test SDL mouse events, into a running engine and checks which widget
 * gets the press, the drag, the release and the click. Each test places its own widgets on a
 * canvas, moves pointers with press, move and release, and then reads the callback counters or
 * asks UiSystem about a point or a pointer. Pointers reach the widgets when a frame runs, so how
 * injections and frames are interleaved is part of what is tested. Drawing stays at 1280 x 720
 * here, so canvas units equal window pixels and widget positions can be used directly as touch
 * points.
 */
#include <SDL2/SDL_events.h>

#include "platform/ui/PointerReceiver.h"
#include "platform/ui/Text.h"

#include "UiFixture.h"

namespace tf::test {
namespace {

using PointerDispatchTest = UiFixture;

TEST_F(PointerDispatchTest, ButtonCallbacksFollowWhereThePointerLifts)
{
    struct Case {
        const char* name;
        bool interactable;
        Vec2 pressAt, releaseAt;
        int presses, releases, clicks;
    };
    // The button covers 100..200 on both axes, so (160, 140) is inside and (400, 400) is outside.
    // A press that was taken gets its release even when the pointer lifts elsewhere, but a click
    // needs both ends inside.
    const Case cases[] = {
        {"press and release inside", true, {150, 150}, {160, 140}, 1, 1, 1},
        {"release outside", true, {150, 150}, {400, 400}, 1, 1, 0},
        {"press outside, release inside", true, {400, 400}, {150, 150}, 0, 0, 0},
        {"not interactable", false, {150, 150}, {150, 150}, 0, 0, 0},
    };
    // The listeners hold raw pointers to these counters, so the counters are kept for the whole
    // test and not just for their own case.
    std::vector<std::unique_ptr<Counted>> buttons;
    for (const Case& c : cases) {
        buttons.push_back(button(*canvasObject, c.name, 100, 100, 100, 100));
        Counted* b = buttons.back().get();
        b->button->setInteractable(c.interactable);
        press(c.pressAt);
        move(c.releaseAt);
        release();
        EXPECT_EQ(b->presses, c.presses) << c.name;
        EXPECT_EQ(b->releases, c.releases) << c.name;
        EXPECT_EQ(b->clicks, c.clicks) << c.name;
        // The next case puts its button in the same place, so this one must not be there to take
        // its pointer.
        b->button->gameObject().setActive(false);
    }
}

TEST_F(PointerDispatchTest, TopmostWidgetWins)
{
    // Later siblings are drawn over earlier ones; children over their parent.
    auto under = button(*canvasObject, "under", 100, 100, 200, 200);
    auto over = button(*canvasObject, "over", 150, 150, 50, 50);
    // Placed relative to its parent, so it covers 100..140 on the canvas and does not overlap
    // "over", which covers 150..200.
    auto child = button(under->button->gameObject(), "child", 0, 0, 40, 40);

    tap(Vec2(160, 160));
    EXPECT_EQ(over->clicks, 1);
    EXPECT_EQ(under->clicks, 0);

    tap(Vec2(110, 110));
    EXPECT_EQ(child->clicks, 1);
    EXPECT_EQ(under->clicks, 0);

    // Outside both "over" and "child", so this is the first tap that "under" gets.
    tap(Vec2(280, 280));
    EXPECT_EQ(under->clicks, 1);
}

TEST_F(PointerDispatchTest, HigherSortOrderCanvasIsOnTopWhateverTheCreationOrder)
{
    GameObject& topObject = createObject("TopCanvas");
    topObject.addComponent<Canvas>().sortOrder = -1;
    // This canvas is created after the fixture's, so going by creation order would put "top" above
    // "bottom"; the sort order has to decide against that.
    auto top = button(topObject, "top", 100, 100, 100, 100);
    auto bottom = button(*canvasObject, "bottom", 100, 100, 100, 100);

    tap(Vec2(150, 150));
    EXPECT_EQ(bottom->clicks, 1) << "sort order 0 is over -1";
    EXPECT_EQ(top->clicks, 0);

    // Changed on the live canvas: the very next tap must already follow the new order.
    topObject.getComponent<Canvas>()->sortOrder = 5;
    tap(Vec2(150, 150));
    EXPECT_EQ(top->clicks, 1);
}

TEST_F(PointerDispatchTest, DecorativeImagePassesPointersAndOpaqueOneBlocksThem)
{
    auto b = button(*canvasObject, "button", 100, 100, 100, 100);
    // Added after the button, so it lies over it. It spans 0..400 and thus also covers (300, 300),
    // where there is no button.
    Image& cover = image(*canvasObject, "cover", 0, 0, 400, 400);

    tap(Vec2(150, 150));
    EXPECT_EQ(b->clicks, 0) << "a raycast-target image on top blocks";
    EXPECT_TRUE(UiSystem::get().isPointOverUi(Vec2(300, 300)));

    // The image is now skipped when looking for a target: the tap reaches the button, and (300,
    // 300) no longer counts as UI because nothing else is there.
    cover.raycastTarget = false;
    tap(Vec2(150, 150));
    EXPECT_EQ(b->clicks, 1);
    EXPECT_FALSE(UiSystem::get().isPointOverUi(Vec2(300, 300)));
}

TEST_F(PointerDispatchTest, TextLabelOnAButtonPassesThePointerToIt)
{
    auto b = button(*canvasObject, "button", 100, 100, 100, 100);
    GameObject& label = box(b->button->gameObject(), "label", 0, 0, 100, 100);
    // The text covers the whole button and has raycastTarget set, and still the tap has to reach
    // the parent button.
    label.addComponent<Text>("Play").raycastTarget = true;

    tap(Vec2(150, 150));
    EXPECT_EQ(b->clicks, 1);
}

TEST_F(PointerDispatchTest, NonInteractableButtonBlocksWhatIsUnderIt)
{
    auto under = button(*canvasObject, "under", 100, 100, 100, 100);
    // Same rectangle as "under" but a later sibling, so it is the one hit. It takes no press
    // itself, yet the tap must not fall through.
    auto disabled = button(*canvasObject, "disabled", 100, 100, 100, 100);
    disabled->button->setInteractable(false);

    tap(Vec2(150, 150));
    EXPECT_EQ(under->clicks, 0);
    EXPECT_EQ(disabled->presses, 0);
}

TEST_F(PointerDispatchTest, InactivePanelNeitherDrawsNorTakesPointers)
{
    auto under = button(*canvasObject, "under", 100, 100, 100, 100);
    GameObject& panel = box(*canvasObject, "panel", 0, 0, 1280, 720);
    panel.addComponent<Image>();
    auto onPanel = button(panel, "onPanel", 100, 100, 100, 100);

    // One item each for "under", the panel and the button on the panel. Switching the panel off
    // takes its child along, which leaves one.
    EXPECT_EQ(draw().items.size(), 3u);
    panel.setActive(false);
    EXPECT_EQ(draw().items.size(), 1u);

    tap(Vec2(150, 150));
    EXPECT_EQ(under->clicks, 1);
    EXPECT_EQ(onPanel->clicks, 0);

    panel.setActive(true);
    // "onPanel" lies over "under" at the same place, so "under" keeps the single click it got
    // while the panel was away.
    tap(Vec2(150, 150));
    EXPECT_EQ(onPanel->clicks, 1);
    EXPECT_EQ(under->clicks, 1);
}

TEST_F(PointerDispatchTest, PointerKeepsItsWidgetUntilRelease)
{
    auto a = button(*canvasObject, "a", 100, 100, 100, 100);
    auto b = button(*canvasObject, "b", 300, 100, 100, 100);

    press(Vec2(150, 150));
    // The pointer is now over b but still belongs to a. So a stays pressed and gets the release
    // without a click, and b hears nothing at all.
    move(Vec2(350, 150));
    EXPECT_TRUE(a->button->pressed());
    EXPECT_TRUE(UiSystem::get().isPointerOverUi(0));
    release();
    EXPECT_EQ(a->releases, 1);
    EXPECT_EQ(a->clicks, 0) << "lifted over another button";
    EXPECT_EQ(b->presses, 0);
    EXPECT_EQ(b->clicks, 0);

    // A drag that began on a button stays the UI's even over empty screen.
    press(Vec2(150, 150));
    move(Vec2(900, 500));
    // One call asks about a place and the other about a pointer: nothing is at (900, 500), but
    // pointer 0 still belongs to the button until it lifts.
    EXPECT_FALSE(UiSystem::get().isPointOverUi(Vec2(900, 500)));
    EXPECT_TRUE(UiSystem::get().isPointerOverUi(0));
    release();
    EXPECT_FALSE(UiSystem::get().isPointerOverUi(0));
}

TEST_F(PointerDispatchTest, SecondPointerOnAHeldButtonIsSwallowed)
{
    auto a = button(*canvasObject, "a", 100, 100, 100, 100);
    press(Vec2(150, 150), 0);
    // Finger 0 already holds the button, so finger 1 adds no press and its lift gives no click.
    // The hold of finger 0 is not disturbed and still ends in a click.
    press(Vec2(160, 160), 1);
    release(1);
    EXPECT_EQ(a->presses, 1);
    EXPECT_EQ(a->clicks, 0);
    release(0);
    EXPECT_EQ(a->clicks, 1);
}

TEST_F(PointerDispatchTest, DeactivatingAHeldButtonCancelsItsPress)
{
    auto a = button(*canvasObject, "a", 100, 100, 100, 100);
    press(Vec2(150, 150));
    // The release comes from this call itself: no frame runs before the counter is checked.
    a->button->gameObject().setActive(false);
    EXPECT_EQ(a->releases, 1);
    EXPECT_FALSE(a->button->pressed());
    // Active again before the finger lifts. The cancelled press must not come back to life, so the
    // lift adds neither a click nor a second release.
    a->button->gameObject().setActive(true);
    release();
    EXPECT_EQ(a->clicks, 0);
    EXPECT_EQ(a->releases, 1);
}

TEST_F(PointerDispatchTest, TwoFingersHoldTwoButtonsIndependently)
{
    auto a = button(*canvasObject, "a", 100, 100, 100, 100);
    auto b = button(*canvasObject, "b", 300, 100, 100, 100);
    Input::injectTouchDown(0, Vec2(150, 150));
    Input::injectTouchDown(1, Vec2(350, 150));
    // One frame for both touches, so the two presses are handled in the same step and must not be
    // mixed up.
    frame();
    EXPECT_EQ(a->button->pressingPointerId(), 0);
    EXPECT_EQ(b->button->pressingPointerId(), 1);

    move(Vec2(160, 160), 1); // onto a, which finger 0 holds: still b's pointer
    release(0);
    EXPECT_EQ(a->clicks, 1);
    EXPECT_TRUE(b->button->pressed());
    release(1);
    EXPECT_EQ(b->releases, 1);
    EXPECT_EQ(b->clicks, 0) << "lifted over a";
    EXPECT_EQ(a->presses, 1);
    EXPECT_EQ(a->clicks, 1);
}

TEST_F(PointerDispatchTest, PointerThatVanishesWithoutAnEndLetsGoOfItsWidget)
{
    // Input forgets its touches (a reset) while a button is held; the same id may be down
    // again, elsewhere, before the UI's next frame.
    const bool downAgainCases[] = {false, true};
    for (const bool downAgain : downAgainCases) {
        auto a = button(*canvasObject, "a", 100, 100, 100, 100);
        auto b = button(*canvasObject, "b", 300, 100, 100, 100);
        press(Vec2(150, 150));
        // The touch is gone without an up event, so the UI has to find out in its next frame that
        // the pointer is missing.
        Input::reset();
        if (downAgain) {
            // Id 0 is down again by the time the UI looks, so the presence of the id does not
            // prove that the old press goes on. Here a has to let go and b gets a new press.
            Input::injectTouchDown(0, Vec2(350, 150));
        }
        frame();
        EXPECT_FALSE(a->button->pressed()) << downAgain;
        EXPECT_EQ(a->releases, 1) << downAgain;
        EXPECT_EQ(b->button->pressed(), downAgain);
        release();
        EXPECT_EQ(b->clicks, downAgain ? 1 : 0);
        tap(Vec2(150, 150));
        EXPECT_EQ(a->clicks, 1) << "the button takes pointers again; " << downAgain;
        // The counters die at the end of this pass while the listeners still point at them, so the
        // buttons are switched off. That also clears the place for the next pair.
        a->button->gameObject().setActive(false);
        b->button->gameObject().setActive(false);
    }
}

TEST_F(PointerDispatchTest, FailingListenerIsLoggedAndTheOthersStillRun)
{
    auto a = button(*canvasObject, "a", 100, 100, 100, 100);
    int after = 0;
    a->button->onClick.addListener([] { throw std::runtime_error("boom"); });
    // Added after the throwing listener, so it counts only if the exception does not end the round
    // of calls.
    a->button->onClick.addListener([&] { ++after; });
    tap(Vec2(150, 150));
    EXPECT_EQ(a->clicks, 1);
    EXPECT_EQ(after, 1);
    // Must be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(EngineLog::lines().empty());
    EXPECT_NE(EngineLog::lines().back().find("boom"), std::string::npos);
}

TEST_F(PointerDispatchTest, MouseEventsReachWidgetsThroughTheSamePath)
{
    auto a = button(*canvasObject, "a", 100, 100, 100, 100);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 150;
    e.button.y = 150;
    Input::handleEvent(e);
    frame();
    // The event is reused, so the button and the position stay as they were for the down. The
    // frame in between lets the UI see the press before the lift.
    e.type = SDL_MOUSEBUTTONUP;
    Input::handleEvent(e);
    frame();
    EXPECT_EQ(a->clicks, 1);
}

// A receiver without a look of its own, as a kit's joystick would be.
class DragRecorder final : public PointerReceiver {
public:
    // Sum of the deltas over all drags; a test that wants a fresh sum clears it itself.
    Vec2 total{0, 0};
    int downs = 0, ups = 0;
    void onPointerDown(const PointerEvent&) override { ++downs; }
    void onPointerDrag(const PointerEvent& e) override { total += e.delta; }
    void onPointerUp(const PointerEvent&, bool) override { ++ups; }
};

TEST_F(PointerDispatchTest, ReceiverSeesTheDragDeltas)
{
    GameObject& area = box(*canvasObject, "area", 640, 0, 640, 720);
    area.addComponent<Image>().color.a = 0; // invisible but catches pointers
    auto& rec = area.addComponent<DragRecorder>();
    // With alpha 0 the image adds no item to the draw list, yet it still gives the receiver an
    // area that pointers can hit.
    EXPECT_TRUE(draw().items.empty());
    press(Vec2(900, 300));
    move(Vec2(920, 310));
    move(Vec2(100, 310)); // off the area: still its pointer
    release();
    EXPECT_EQ(rec.downs, 1);
    // The two steps are (20, 10) and (-820, 0), which add up to (-800, 10).
    EXPECT_EQ(rec.total, Vec2(-800, 10));
    EXPECT_EQ(rec.ups, 1);

    // Moved and lifted between two frames: the last movement still arrives before the up.
    rec.total = Vec2(0);
    press(Vec2(900, 300));
    // Injected without a frame, so this move and the lift inside release() reach the UI together.
    // The 50 units must not get lost.
    Input::injectTouchMove(0, Vec2(950, 300));
    release();
    EXPECT_EQ(rec.total, Vec2(50, 0));
    EXPECT_EQ(rec.ups, 2);
}

} // namespace
} // namespace tf::test
