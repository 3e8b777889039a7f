/*
 * Gives each UI test a live engine with one canvas and short helpers to place widgets, inject
 * touches and collect the draw list. The pointer helpers inject into Input and then step the
 * engine, so the widgets have reacted by the time a helper returns. Button counters are filled by
 * listeners that keep a raw pointer, so a returned Counted has to stay alive as long as its button
 * can still fire.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tf::test {

// An engine with one 1280x720 canvas, widgets placed in canvas units and pointers injected
// through Input, one frame per pointer step.
class UiFixture : public ::testing::Test {
protected:
    UiFixture()
    {
        // The log is static state, so it is emptied here and a test can count its own lines from
        // zero.
        EngineLog::clear();
        EngineLog::setEcho(false);
        engine = std::make_unique<Engine>();
        Input::setWindowSize(1280, 720);
        canvasObject = &createObject("Canvas");
        canvas = &canvasObject->addComponent<Canvas>();
    }
    ~UiFixture() override
    {
        // Done by hand because members are destroyed after this body, when the echo would already
        // be on again.
        engine.reset();
        EngineLog::setEcho(true);
    }

    void frame() { engine->step(0.02f); }

    // An object with a RectTransform at (x, y) from the parent's top left, size w x h.
    GameObject& box(GameObject& parent, const std::string& name, float x, float y, float w, float h)
    {
        GameObject& o = parent.addChild(name);
        // Anchor and pivot are both the top left, so x and y place the box's own top left corner.
        o.addComponent<RectTransform>().place(Vec2(0), Vec2(w, h), Vec2(x, y), Vec2(0));
        return o;
    }
    Image& image(GameObject& parent, const std::string& name, float x, float y, float w, float h)
    {
        return box(parent, name, x, y, w, h).addComponent<Image>();
    }

    // A button that counts its callbacks.
    struct Counted {
        Button* button = nullptr;
        int presses = 0, releases = 0, clicks = 0;
    };
    std::unique_ptr<Counted> button(GameObject& parent, const std::string& name, float x, float y,
                                    float w, float h)
    {
        auto c = std::make_unique<Counted>();
        GameObject& o = box(parent, name, x, y, w, h);
        o.addComponent<Image>();
        c->button = &o.addComponent<Button>();
        // The address of the heap object, which stays the same when the unique_ptr is handed to
        // the caller.
        Counted* raw = c.get();
        c->button->onPress.addListener([raw] { ++raw->presses; });
        c->button->onRelease.addListener([raw] { ++raw->releases; });
        c->button->onClick.addListener([raw] { ++raw->clicks; });
        return c;
    }

    void press(Vec2 at, int finger = 0)
    {
        Input::injectTouchDown(finger, at);
        frame();
    }
    void move(Vec2 to, int finger = 0)
    {
        Input::injectTouchMove(finger, to);
        frame();
    }
    void release(int finger = 0)
    {
        Input::injectTouchUp(finger);
        frame();
        frame(); // the ended touch leaves Input
    }
    void tap(Vec2 at)
    {
        press(at);
        release();
    }

    // A size other than the default also changes how later pointers are mapped, because hit
    // testing goes by the last drawn size.
    DrawList2D draw(int w = 1280, int h = 720)
    {
        DrawList2D list;
        UiSystem::get().collect(list, w, h);
        return list;
    }

    std::unique_ptr<Engine> engine;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace tf::test
