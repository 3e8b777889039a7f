#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class Canvas;
class GameObject;
class Graphic;
class PointerReceiver;
struct DrawList2D;
struct Touch;
struct UiFrame;
struct UiTint;

// What lies under a screen point: the topmost raycast-target graphic and the receiver it
// passes pointers to (null when nothing takes them there).
struct UiHit {
    Graphic* graphic = nullptr;
    PointerReceiver* receiver = nullptr;
};

// The screen-space UI: canvases, the pointer dispatch and the draw list.
//
// Draw order, back to front: canvases by sortOrder (then creation), and inside a canvas each
// object before its children and earlier siblings before later ones. Pointers go the other
// way: the last-drawn raycast-target graphic under a pointer takes it. Inactive objects and
// disabled graphics neither draw nor take pointers.
//
// Every touch of Input (the mouse is one) is dispatched at frame step 1, after Input has taken
// in the frame's events: Began goes to the receiver under it, which keeps the pointer until
// Ended or Canceled. Layout for pointers uses the window size of the last collect() call, or
// Input's window size before the first one. A pointer that moved in the frame it ended drags
// once more before its release.
class UiSystem final : public EngineSystem {
public:
    UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The current engine's UI, made on first use.
    static UiSystem& get();

    static constexpr int systemOrder = -90;
    int order() const override { return systemOrder; }
    void beginFrame() override;

    // Appends everything visible, laid out for a window of the given size.
    void collect(DrawList2D& out, int windowWidth, int windowHeight);
    Vec2 screenSize() const;

    UiHit raycast(Vec2 position) const;
    bool isPointOverUi(Vec2 position) const;
    // True while the pointer is over a raycast-target graphic, and from a press that landed on
    // the UI until that pointer is released (so a drag that started on a button stays the UI's).
    bool isPointerOverUi(int pointerId) const;

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

private:
    struct Capture {
        int pointerId;
        bool overUi;
        Ref<PointerReceiver> receiver;
        Vec2 pressPosition;
    };
    struct Visit {
        const GameObject* object;
        const UiFrame* frame;
        const UiTint* tint;
        PointerReceiver* receiver;
    };
    template <class Fn> void walk(bool forDrawing, const Fn& visit) const;
    template <class Fn>
    void walkNode(const GameObject& obj, const UiFrame& frame, const UiTint& tint,
                  PointerReceiver* receiver, bool forDrawing, const Fn& visit) const;
    std::vector<const Canvas*> canvasesInOrder() const;

    void press(const Touch& t);
    void drag(const Touch& t);
    void release(const Touch& t, bool cancelled);
    // Lets the capture's receiver go without a release over it (onPointerCancel).
    void cancel(const Capture& capture);
    Capture* findCapture(int pointerId);

    std::vector<Canvas*> canvases_;
    std::vector<Capture> captures_;
    Vec2 drawnSize_{0, 0};
};

} // namespace tf
