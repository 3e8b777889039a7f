/*
 * Builds and drives a health bar that floats above its parent object and faces the camera. awake()
 * creates a dark back and a coloured fill under a child named Bars; lateUpdate() then places the
 * label, scales the bars by camera distance, and lets layout() redraw the fill when the value has
 * changed. Constructor and destructor keep the shared living_ list up to date, so other code can
 * go through the labels without searching the scene.
 */
#include "platform/kits/FloatingLabel.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace tf {

namespace {

// Camera::main() sorts the cameras; one lookup per frame serves every label.
Camera* frameCamera()
{
    static std::int64_t frame = -1;
    static Ref<Camera> cached;
    // Looked up again within the same frame if the cached camera has gone; while there is none,
    // each call repeats the lookup.
    if (frame != Time::frameCount() || !cached) {
        frame = Time::frameCount();
        cached = Ref<Camera>(Camera::main());
    }
    return cached.get();
}

GameObject& quad(GameObject& parent, const char* name, const Color& colour)
{
    GameObject& o = parent.addChild(name);
    Material m;
    m.color = colour;
    m.unlit = true;
    o.addComponent<MeshRenderer>(PrimitiveType::Box, m);
    return o;
}

} // namespace

FloatingLabel::FloatingLabel()
{
    living_.push_back(this);
}

FloatingLabel::~FloatingLabel()
{
    // The list holds raw pointers, so each label must leave it before its memory goes.
    std::erase(living_, this);
}

FloatingLabel& FloatingLabel::attach(GameObject& owner, float height)
{
    GameObject& label = owner.addChild("HealthBar");
    FloatingLabel& l = label.addComponent<FloatingLabel>();
    l.height = height;
    return l;
}

std::vector<FloatingLabel*> FloatingLabel::findAll()
{
    std::vector<FloatingLabel*> out;
    Engine::current().forEachRoot([&out](const GameObject& root) {
        for (FloatingLabel* l : root.getComponentsInChildren<FloatingLabel>(true)) {
            out.push_back(l);
        }
    });
    return out;
}

Color FloatingLabel::colourFor(float v)
{
    v = std::clamp(v, 0.0f, 1.0f);
    const Color green{0.25f, 0.85f, 0.3f, 1};
    const Color amber{1.0f, 0.72f, 0.1f, 1};
    const Color red{0.92f, 0.18f, 0.12f, 1};
    const auto mix = [](const Color& a, const Color& b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
    };
    // Two blends that meet at amber: 0.75 lies halfway between amber and green, 0.25 halfway
    // between red and amber, and 0.5 is pure amber.
    return v > 0.5f ? mix(amber, green, (v - 0.5f) * 2) : mix(red, amber, v * 2);
}

void FloatingLabel::awake()
{
    GameObject& bars = gameObject().addChild("Bars");
    GameObject& back = quad(bars, "Back", Color{0.08f, 0.08f, 0.08f, 1});
    // The extra 0.12 leaves a dark border of 0.06 on each side of the full fill.
    back.transform().setLocalScale(Vec3(width + 0.12f, thickness + 0.12f, 0.02f));
    back.transform().setLocalPosition(Vec3(0, 0, 0.02f));
    GameObject& fill = quad(bars, "Fill", colourFor(value));
    bars_ = Ref<GameObject>(bars);
    fill_ = Ref<GameObject>(fill);
    fillRenderer_ = fill.getComponent<MeshRenderer>();
    layout();
}

void FloatingLabel::showBars(bool on)
{
    if (GameObject* b = bars_.get()) {
        b->setActive(on);
    }
}

void FloatingLabel::onEnable()
{
    showBars(true);
}

void FloatingLabel::onDisable()
{
    // The bars are a separate child object, so disabling this component alone would leave them
    // visible.
    showBars(false);
}

void FloatingLabel::layout()
{
    const float v = std::clamp(value, 0.0f, 1.0f);
    // Redraws only for a changed clamped value; a new width or thickness by itself does not get
    // past this.
    if (v == shownValue_) {
        return;
    }
    shownValue_ = v;
    if (GameObject* f = fill_.get()) {
        // Anchored at the left end: the bar empties towards the left.
        f->transform().setLocalScale(Vec3(std::max(width * v, 1e-3f), thickness, 0.02f));
        // The box scales about its centre, so it also shifts by half of what it lost. With width 2
        // and value 0.25 the fill is 0.5 wide and centred at -0.75, spanning -1 to -0.5.
        f->transform().setLocalPosition(Vec3(-width * (1 - v) / 2, 0, 0));
    }
    if (MeshRenderer* r = fillRenderer_.get()) {
        r->material.color = colourFor(v);
    }
}

void FloatingLabel::lateUpdate()
{
    Transform& t = transform();
    const Transform* owner = t.parent();
    const Vec3 anchor = owner ? owner->position() : t.position();
    const Camera* cam = frameCamera();
    const Quat facing = cam ? cam->transform().rotation() : Quat(1, 0, 0, 0);
    // The height is added along the world's up axis and the rotation is the camera's, so a tilted
    // owner does not tilt the bar.
    t.setPositionAndRotation(anchor + Vec3(0, height, 0), facing);
    if (GameObject* b = bars_.get(); b && cam) {
        // About the same size on screen near and far, so a tank close by is not hidden
        // behind its own bar and one far off still shows a readable one.
        const float distance = glm::distance(cam->transform().position(), t.position());
        // Scale 1 at distance 22 and 2 at 44; the limits take over below 9.9 and above 48.4.
        b->transform().setLocalScale(Vec3(std::clamp(distance / 22.0f, 0.45f, 2.2f)));
    }
    layout();
    // Emptied (the tank destroyed): shown empty for a moment, then hidden with the wreck.
    emptyFor_ = value <= 0 ? emptyFor_ + Time::deltaTime() : 0;
    if (GameObject* b = bars_.get()) {
        // Only the Bars child is hidden, so this update keeps running and shows the bar again once
        // the value rises above zero, which resets the timer.
        const bool shown = emptyFor_ < emptiedShowSeconds;
        if (b->activeSelf() != shown) {
            b->setActive(shown);
        }
    }
}

} // namespace tf
