/*
 * Assembles the on-screen controls as one object tree under a new canvas and returns pointers to
 * the pieces. The order of the build steps is the drawing order: a later sibling lies over an
 * earlier one and takes its pointers, so the turret area comes first and the help last. Small
 * helpers add the rect, disc and text that the pieces share, and the larger builders fill in the
 * KitHud they are handed. The returned pointers own nothing and hold only as long as the objects
 * live.
 */
#include "platform/kits/KitHud.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/kits/DashboardButton.h"
#include "platform/kits/DashboardCounter.h"
#include "platform/kits/Joystick.h"
#include "platform/kits/KitHelpOverlay.h"
#include "platform/kits/TurretControlArea.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tf {

namespace {

// The anchor is a point of the parent from 0 to 1 on each axis, with y running down, and position
// is the offset from it in canvas units. An anchor of (1, 1) with a negative offset therefore lies
// inwards from the bottom right corner.
GameObject& panel(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position)
{
    GameObject& o = parent.addChild(name);
    o.addComponent<RectTransform>().place(anchor, size, position);
    return o;
}

// Half the side as corner radius turns a square image into a disc, so diameter has to match the
// size the object was placed with.
Image& round(GameObject& o, Color colour, float diameter)
{
    Image& img = o.addComponent<Image>();
    img.color = colour;
    img.cornerRadius = diameter / 2;
    return img;
}

Text& label(GameObject& parent, const std::string& text, float size, Vec2 box)
{
    GameObject& o = parent.addChild("Label");
    o.addComponent<RectTransform>().place(Vec2(0.5f), box);
    Text& t = o.addComponent<Text>(text);
    t.fontSize = size;
    t.bold = true;
    t.outline = true;
    t.alignment = TextAlign::Center;
    return t;
}

// Adds a label even when text is empty; the fire button relies on that for its counter. The text
// size follows the disc: a diameter of 84 gives about 20.
DashboardButton& dashButton(GameObject& canvas, const char* name, const char* text,
                            DashboardAction action, Vec2 position, float diameter)
{
    GameObject& o = panel(canvas, name, Vec2(1, 1), Vec2(diameter), position);
    round(o, Color{0.12f, 0.14f, 0.16f, 0.72f}, diameter);
    o.addComponent<Button>();
    label(o, text, diameter * 0.24f, Vec2(diameter));
    return o.addComponent<DashboardButton>(action);
}

void buildStick(GameObject& canvas, KitHud& hud)
{
    constexpr float size = 220;
    // The disc reaches 110 from its centre, so 170 leaves a margin of 60 to the left and bottom
    // edges.
    GameObject& bg = panel(canvas, "Joystick", Vec2(0, 1), Vec2(size), Vec2(170, -170));
    Image& back = round(bg, Color{0.1f, 0.12f, 0.14f, 0.55f}, size);
    Joystick& stick = bg.addComponent<Joystick>();
    GameObject& knob = panel(bg, "Knob", Vec2(0.5f), Vec2(96), Vec2(0));
    Image& k = round(knob, Color{0.85f, 0.88f, 0.9f, 0.9f}, 96);
    // The knob lies over the background and would otherwise take the presses meant for the stick.
    k.raycastTarget = false;
    stick.knob = knob.getComponent<RectTransform>();
    stick.background = Ref<Graphic>(back);
    stick.knobGraphic = Ref<Graphic>(k);
    // At full deflection the knob's edge is 80 + 48 = 128 from the centre, 18 beyond the rim of
    // the disc.
    stick.radius = 80;
    hud.joystick = &stick;
}

void buildMinimapFrame(GameObject& canvas, KitHud& hud)
{
    // The map camera draws under the whole overlay, so the frame is a border only.
    constexpr float size = 230;
    constexpr float edge = 6;
    // The offset is half the size plus a margin of 24, here (-139, 139) from the top right corner.
    GameObject& view = panel(canvas, "MinimapView", Vec2(1, 0), Vec2(size),
                             Vec2(-size / 2 - 24, size / 2 + 24));
    struct Strip {
        Vec2 anchor;
        Vec2 size;
    };
    // The top and bottom strips are 242 long and include the corners; the side strips of 230 fit
    // between them.
    for (const Strip& s :
         {Strip{Vec2(0.5f, 0), Vec2(size + 2 * edge, edge)},
          Strip{Vec2(0.5f, 1), Vec2(size + 2 * edge, edge)}, Strip{Vec2(0, 0.5f), Vec2(edge, size)},
          Strip{Vec2(1, 0.5f), Vec2(edge, size)}}) {
        // Moves each strip out by half its thickness so that it touches the view without covering
        // it: the top anchor (0.5, 0) gives (0, -3).
        const Vec2 outward((s.anchor.x - 0.5f) * edge, (s.anchor.y - 0.5f) * edge);
        GameObject& strip = panel(view, "Frame", s.anchor, s.size, outward);
        Image& img = strip.addComponent<Image>();
        img.color = Color{0.9f, 0.92f, 0.95f, 0.9f};
        img.raycastTarget = false;
    }
    hud.minimapRect = view.getComponent<RectTransform>().get();
}

void buildCrosshair(GameObject& canvas, KitHud& hud)
{
    GameObject& cross = panel(canvas, "Crosshair", Vec2(0.5f), Vec2(120), Vec2(0));
    for (const Vec2 size : {Vec2(120, 3), Vec2(3, 120)}) {
        GameObject& bar = panel(cross, "Bar", Vec2(0.5f), size, Vec2(0));
        Image& img = bar.addComponent<Image>();
        img.color = Color{0.1f, 1, 0.3f, 0.9f};
        img.raycastTarget = false;
    }
    // Hidden until something activates it, as GunSightCamera does with the crosshair it is given.
    cross.setActive(false);
    hud.crosshair = &cross;
}

} // namespace

KitHud buildKitHud()
{
    KitHud hud;
    GameObject& canvas = createObject("KitHUD");
    canvas.addComponent<Canvas>().sortOrder = 10;
    hud.canvas = &canvas;

    // First, so every button drawn after it lies over it and takes its pointers.
    GameObject& area = canvas.addChild("TurretArea");
    area.addComponent<RectTransform>().stretch(Vec2(640, 260), Vec2(0, 230));
    // Invisible, but still an image, so there is a graphic for pointers to hit.
    area.addComponent<Image>().color = Color{1, 1, 1, 0};
    hud.turretArea = &area.addComponent<TurretControlArea>();

    buildStick(canvas, hud);
    buildMinimapFrame(canvas, hud);
    buildCrosshair(canvas, hud);

    constexpr float fire = 150;
    // Shares the fire button's centre and is 22 wider. The button is added later and covers the
    // middle, which leaves a rim of 11 units to show the fill.
    GameObject& ringObj = panel(canvas, "ReloadRing", Vec2(1, 1), Vec2(fire + 22),
                                Vec2(-130, -130));
    Image& ring = round(ringObj, Color{1.0f, 0.78f, 0.2f, 0.95f}, fire + 22);
    ring.fillMethod = FillMethod::Radial360;
    ring.raycastTarget = false;
    hud.reloadRing = &ring;

    DashboardButton& fireBtn = dashButton(canvas, "Firebtn", "", DashboardAction::Fire,
                                          Vec2(-130, -130), fire);
    // Replaces the dark disc colour that dashButton has just set.
    fireBtn.gameObject().getComponent<Image>()->color = Color{0.72f, 0.16f, 0.12f, 0.95f};
    // This is the empty label made by dashButton; the counter goes on the same object as the text.
    Text& count = *fireBtn.gameObject().getComponentInChildren<Text>();
    count.fontSize = 44;
    hud.counter = &count.gameObject().addComponent<DashboardCounter>();

    // The order has to match the one stated at KitHud::buttons.
    hud.buttons[0] = &fireBtn;
    hud.buttons[1] = &dashButton(canvas, "EngineBtn", "ENG", DashboardAction::StartEngine,
                                 Vec2(-300, -80), 84);
    hud.buttons[2] = &dashButton(canvas, "LightsBtn", "LIGHT", DashboardAction::Headlights,
                                 Vec2(-290, -190), 84);
    hud.buttons[3] = &dashButton(canvas, "ViewBtn", "VIEW", DashboardAction::ChangeCamera,
                                 Vec2(-60, -430), 84);
    hud.buttons[4] = &dashButton(canvas, "AmmoBtn", "AMMO", DashboardAction::ChangeAmmunition,
                                 Vec2(-220, -290), 84);

    // Stretched over the whole canvas so that the card, anchored at its parent's middle, is
    // centred on the screen.
    GameObject& help = canvas.addChild("Help");
    help.addComponent<RectTransform>().stretch();
    hud.help = &help.addComponent<KitHelpOverlay>();
    return hud;
}

} // namespace tf
