/*
 * Checks how Input turns injected calls and SDL events into the touch, key, action and wheel state
 * of a frame. A test queues events, calls frame() to cross one frame boundary, and then reads the
 * result through the static queries. Touches come from the inject calls, from SDL finger events,
 * from the left mouse button and from the ctrl pinch, and are all read back in the same way.
 * Began, Ended and the pressed and released flags last a single frame, so adding or dropping a
 * frame() call shifts what the following lines must expect.
 */
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include "platform/core/EngineLog.h"
#include "platform/input/Input.h"

namespace tf {
namespace {

// Input without an engine: the test runs the frame boundaries itself.
class InputTest : public ::testing::Test {
protected:
    InputTest()
    {
        // Input and EngineLog are static and outlive a test, so touches, held keys or log lines
        // left by an earlier one would upset the exact counts checked here.
        Input::reset();
        EngineLog::clear();
        EngineLog::setEcho(false);
    }
    ~InputTest() override
    {
        Input::reset();
        // The echo setting is shared by the whole test program, so it is switched back on for the
        // tests that follow.
        EngineLog::setEcho(true);
    }

    // Closes the running frame before opening the next. Events injected before the call show in
    // the queries after it, while the one-frame flags and deltas of the old frame are gone.
    void frame()
    {
        Input::endFrame();
        Input::beginFrame();
    }

    // Looks the touch up by finger id, not by index. A missing finger is reported by the EXPECT
    // and then answered with Canceled, so the test goes on without a null access and still counts
    // as failed, even where Canceled is the expected phase.
    static TouchPhase phaseOf(int fingerId)
    {
        const Touch* t = Input::findTouch(fingerId);
        EXPECT_NE(t, nullptr) << "finger " << fingerId;
        return t ? t->phase : TouchPhase::Canceled;
    }
};

TEST_F(InputTest, TouchGoesThroughItsPhasesFrameByFrame)
{
    Input::injectTouchDown(3, Vec2(100, 200));
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 3);
    EXPECT_EQ(phaseOf(3), TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vec2(0));

    frame();
    EXPECT_EQ(phaseOf(3), TouchPhase::Stationary);

    // Two moves in one frame add up.
    Input::injectTouchMove(3, Vec2(110, 200));
    Input::injectTouchMove(3, Vec2(130, 190));
    frame();
    EXPECT_EQ(phaseOf(3), TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(0).position, Vec2(130, 190));
    // The delta runs from the position at the last frame, (100, 200), to the final one, (130,
    // 190). The step in between at (110, 200) leaves no trace.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vec2(30, -10));

    frame();
    EXPECT_EQ(phaseOf(3), TouchPhase::Stationary);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vec2(0));

    Input::injectTouchUp(3);
    frame();
    // A lifted finger stays in the list for one frame as Ended, so a reader can see the release,
    // and is dropped on the frame after.
    EXPECT_EQ(phaseOf(3), TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Down and up arrive in the same gap, but a touch shows one phase per frame. The up is therefore
// held back to the second frame, and the touch is gone on the third.
TEST_F(InputTest, TapBetweenTwoFramesIsSeenAsBeganThenEnded)
{
    Input::injectTouchDown(0, Vec2(5, 5));
    Input::injectTouchUp(0);
    // Queued behind the up that has to wait. The key must still arrive, and it stays held because
    // nothing releases it.
    Input::injectKeyDown(SDLK_SPACE);
    frame();
    EXPECT_EQ(phaseOf(0), TouchPhase::Began);
    frame();
    EXPECT_EQ(phaseOf(0), TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::getKey(SDLK_SPACE)); // events after the deferred one keep their order
}

TEST_F(InputTest, CancelledTouchEndsWithCanceled)
{
    Input::injectTouchDown(1, Vec2(5, 5));
    frame();
    Input::injectTouchCancel(1);
    frame();
    EXPECT_EQ(phaseOf(1), TouchPhase::Canceled);
}

// Each step injects its keys, crosses one frame and compares all three key queries, so a row
// describes the state right after that frame.
TEST_F(InputTest, KeyIsPressedHeldAndReleasedAcrossFrames)
{
    struct Step {
        // An empty string injects nothing, which shows what a frame does to the state by itself.
        const char* inject; // "down", "up", "tap" or ""
        bool held, pressed, released;
    };
    // The tap in step 4 gives held and pressed in its own frame. Its release is put off to step 5,
    // which injects nothing yet reports released, and step 6 is quiet again.
    const Step steps[] = {
        {"down", true, true, false}, {"", true, false, false},   {"up", false, false, true},
        {"", false, false, false},   {"tap", true, true, false}, // down and up in one gap
        {"", false, false, true},    {"", false, false, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        // Made a std::string so that == compares the text and not the pointers.
        const std::string what = s.inject;
        if (what == "down" || what == "tap") {
            Input::injectKeyDown(SDLK_a);
        }
        if (what == "up" || what == "tap") {
            Input::injectKeyUp(SDLK_a);
        }
        // The step number in the messages tells apart the rows that share the same inject text.
        frame();
        EXPECT_EQ(Input::getKey(SDLK_a), s.held) << "frame " << n;
        EXPECT_EQ(Input::getKeyDown(SDLK_a), s.pressed) << "frame " << n;
        EXPECT_EQ(Input::getKeyUp(SDLK_a), s.released) << "frame " << n;
        ++n;
    }
}

TEST_F(InputTest, ActionsFollowAnyOfTheirKeys)
{
    Input::bindAction("Fire", SDLK_SPACE);
    Input::bindAction("Fire", SDLK_RETURN);
    // Only the second of the two bound keys is pressed, so this fails if a later binding replaced
    // the earlier one's place without being read, or if all keys had to be down.
    Input::injectKeyDown(SDLK_RETURN);
    frame();
    EXPECT_TRUE(Input::getAction("Fire"));
    EXPECT_TRUE(Input::getActionDown("Fire"));
    Input::injectKeyUp(SDLK_RETURN);
    frame();
    EXPECT_FALSE(Input::getAction("Fire"));
    EXPECT_TRUE(Input::getActionUp("Fire"));
}

TEST_F(InputTest, UnboundActionIsFalseWithOneLogLine)
{
    EXPECT_FALSE(Input::getAction("Jump"));
    EXPECT_FALSE(Input::getActionDown("Jump"));
    // Two different queries asked for the same unbound name, yet one line is logged. The count
    // relies on the log having been cleared in the fixture's constructor.
    ASSERT_EQ(EngineLog::lines().size(), 1u);
    EXPECT_NE(EngineLog::lines()[0].find("Jump"), std::string::npos);
}

TEST_F(InputTest, TouchIndexOutOfRangeThrows)
{
    EXPECT_THROW(Input::getTouch(0), std::out_of_range);
}

// Builds a finger event as SDL reports it: x and y are fractions of the window from 0 to 1, not
// pixels.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Builds a left button event in window pixels. The which field names the mouse it came from, and
// SDL_TOUCH_MOUSEID there marks a mouse event that SDL made out of a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST_F(InputTest, FingerEventsAreScaledToTheWindow)
{
    Input::setWindowSize(800, 600);
    Input::handleEvent(fingerEvent(SDL_FINGERDOWN, 912345, 0.5f, 0.25f));
    Input::handleEvent(fingerEvent(SDL_FINGERDOWN, 55, 0.1f, 0.1f));
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // SDL's finger ids become small ones, lowest free first.
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    // 0.5 of 800 is 400 and 0.25 of 600 is 150.
    EXPECT_EQ(Input::getTouch(0).position, Vec2(400, 150));

    Input::handleEvent(fingerEvent(SDL_FINGERMOTION, 912345, 0.75f, 0.25f));
    frame();
    // From x 0.5 to 0.75 is a quarter of the 800 wide window, so 200 pixels.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vec2(200, 0));
    Input::handleEvent(fingerEvent(SDL_FINGERUP, 912345, 0.75f, 0.25f));
    frame();
    EXPECT_EQ(phaseOf(0), TouchPhase::Ended);
    // The second finger had no event in this frame, and it keeps its id 1 while finger 0 ends.
    EXPECT_EQ(phaseOf(1), TouchPhase::Stationary);
}

TEST_F(InputTest, LeftMouseButtonIsTouchZeroAndTouchMadeMouseIsIgnored)
{
    // Counting this press as well would give one finger two touches, its own and the mouse's.
    Input::handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 40, 50, SDL_TOUCH_MOUSEID));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);

    Input::handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 40, 50));
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(0).position, Vec2(40, 50));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 60;
    motion.motion.y = 45;
    Input::handleEvent(motion);
    frame();
    EXPECT_EQ(phaseOf(0), TouchPhase::Moved);
    // From (40, 50) to (60, 45), measured from the press just as for a finger.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vec2(20, -5));
    EXPECT_EQ(Input::mousePosition(), Vec2(60, 45));

    Input::handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 60, 45));
    frame();
    EXPECT_EQ(phaseOf(0), TouchPhase::Ended);
}

TEST_F(InputTest, KeyRepeatIsNotAnotherPress)
{
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_w;
    Input::handleEvent(down);
    frame();
    EXPECT_TRUE(Input::getKeyDown(SDLK_w));
    // Key repeat sends further down events while a key is held. The key must stay held without
    // being reported as pressed again.
    down.key.repeat = 1;
    Input::handleEvent(down);
    frame();
    EXPECT_FALSE(Input::getKeyDown(SDLK_w));
    EXPECT_TRUE(Input::getKey(SDLK_w));
}

// Distance change the way a pinch-zoom reads it: previous positions are position - delta.
float pinchDiff()
{
    // Needs two touches, since getTouch throws for an index out of range. The result is negative
    // when the fingers move apart: from 200 to 260 pixels gives 200 - 260 = -60.
    const Touch& a = Input::getTouch(0);
    const Touch& b = Input::getTouch(1);
    const float prev = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    return prev - glm::length(a.position - b.position);
}

TEST_F(InputTest, CtrlWheelMakesATwoFingerPinch)
{
    // The pointer is the centre of the pinch, and the two fingers land 100 pixels to its left and
    // right. With no button down the move itself makes no touch.
    Input::injectMouseMove(Vec2(600, 300));
    Input::injectKeyDown(SDLK_LCTRL);
    Input::injectWheel(1);
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).position, Vec2(500, 300));
    EXPECT_EQ(Input::getTouch(1).position, Vec2(700, 300));
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);

    frame(); // the first notch moves the fingers once they are down
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    // One notch moves each finger by one step, so their distance grows by two.
    EXPECT_FLOAT_EQ(pinchDiff(), -2 * Input::pinchStepPerNotch); // apart: zoom in

    Input::injectWheel(-2);
    frame();
    // Two notches the other way bring the fingers together by four steps, and the sign turns
    // positive.
    EXPECT_FLOAT_EQ(pinchDiff(), 4 * Input::pinchStepPerNotch);

    Input::injectKeyUp(SDLK_LCTRL);
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);

    Input::injectWheel(1); // without ctrl the wheel only scrolls
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mouseScrollDelta(), 1);
}

// Overload for tests that only need down or up. A bool argument matches it exactly, while a Uint32
// event type picks the one above.
SDL_Event mouseButton(bool down, int x, int y)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

TEST_F(InputTest, CtrlDragIsATwoFingerPinchInsteadOfTheMouseTouch)
{
    // Ctrl is held before the button goes down, which makes the press a pinch. It stays held until
    // it is released further below, so the second press starts a pinch too.
    Input::injectKeyDown(SDLK_LCTRL);
    Input::handleEvent(mouseButton(true, 600, 300));
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).position, Vec2(500, 300));
    EXPECT_EQ(Input::getTouch(1).position, Vec2(700, 300));

    Input::handleEvent(mouseMotion(630, 300)); // right: apart, as the wheel up
    frame();
    // The drag of 30 pixels counts for both fingers, so their distance grows by 60. The way back
    // from 630 to 610 shrinks it by 40.
    EXPECT_FLOAT_EQ(pinchDiff(), -60);
    Input::handleEvent(mouseMotion(610, 300));
    frame();
    EXPECT_FLOAT_EQ(pinchDiff(), 40);

    Input::handleEvent(mouseButton(false, 610, 300));
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Letting go of ctrl first ends the pinch; the rest of the drag touches nothing.
    Input::handleEvent(mouseButton(true, 600, 300));
    frame();
    Input::injectKeyUp(SDLK_LCTRL);
    frame();
    Input::handleEvent(mouseMotion(700, 300));
    Input::handleEvent(mouseButton(false, 700, 300));
    frame();
    frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Without ctrl the mouse is one touch again.
    Input::handleEvent(mouseButton(true, 600, 300));
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).position, Vec2(600, 300));
}

TEST_F(InputTest, FocusLossCancelsTouchesAndReleasesKeys)
{
    Input::injectTouchDown(0, Vec2(1, 1));
    Input::injectKeyDown(SDLK_d);
    frame();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::handleEvent(lost);
    frame();
    // The touch is cancelled and not ended, so it can be told from a real lift, while the key goes
    // through a normal release with its one-frame flag.
    EXPECT_EQ(phaseOf(0), TouchPhase::Canceled);
    EXPECT_FALSE(Input::getKey(SDLK_d));
    EXPECT_TRUE(Input::getKeyUp(SDLK_d));
}

TEST_F(InputTest, WindowResizeEventSetsTheSizeUsedForFingers)
{
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 1000;
    resized.window.data2 = 500;
    Input::handleEvent(resized);
    // No frame() is needed: the new size is in force as soon as the event has been handled.
    EXPECT_EQ(Input::windowWidth(), 1000);
    EXPECT_EQ(Input::windowHeight(), 500);
}

} // namespace
} // namespace tf
