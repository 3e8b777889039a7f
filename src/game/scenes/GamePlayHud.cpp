#include "game/scenes/GamePlayHud.h"

#include <memory>
#include <string>

#include "game/controls/TouchLayout.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlayPanels.h"
#include "game/scenes/HudWidgets.h"
#include "game/settings/ControlBindings.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/kits/DashboardButton.h"
#include "platform/kits/Joystick.h"
#include "platform/kits/KitHelpOverlay.h"
#include "platform/kits/TurretControlArea.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using hud::Place;

const tf::Color kButton = tf::Color{0.16f, 0.2f, 0.26f, 0.78f};
const tf::Color kFire = tf::Color::fromHex(0xd8432f);
const tf::Color kHealth = tf::Color::fromHex(0x6fd35a);
const tf::Color kFlame = tf::Color::fromHex(0xe07b24);
constexpr float kShotPulsePeriod = 0.5f;
const tf::Vec2 kTopLeft{0, 0};
const tf::Vec2 kTopRight{1, 0};
const tf::Vec2 kTop{0.5f, 0};
const tf::Vec2 kBottomLeft{0, 1};
const tf::Vec2 kBottomRight{1, 1};
// The smallest touch target: 48 dp at 80 % of the HUD size.
const tf::Vec2 kSmallTarget{80, 80};

void buildHealthBars(tf::GameObject& hudRoot, Level_Manger& m)
{
    const tf::Vec2 barSize{300, 26};
    const Place barPlace{kTopLeft, barSize, {24, 26}, kTopLeft};
    tf::GameObject& campaign = hud::node(hudRoot, "Slider1", barPlace);
    m.slider1 = campaign;
    m.phealthslider = hud::bar(campaign, "PlayerHealth", {kTopLeft, barSize, {}, kTopLeft}, kHealth,
                               150);
    tf::GameObject& arcade = hud::node(hudRoot, "Slider2", barPlace);
    m.slider2 = arcade;
    m.phealthsliderArcadeMode = hud::bar(arcade, "PlayerHealthArcade",
                                         {kTopLeft, barSize, {}, kTopLeft}, kHealth, 150);
    tf::Button& refill = hud::button(
        hudRoot, "AdHealthBtn", {kTopLeft, kSmallTarget, {24, 64}, kTopLeft}, kHealth, "+", 32);
    m.AdHealth = refill.gameObject();
    refill.gameObject().setActive(false);
    hud::onClick(refill, m, &Level_Manger::rewardHealth);
}

// A row of the arcade HUD: the caption left of the centre line, and right of it the number
// the controller writes.
struct CountRow {
    const char* name;
    const char* caption;
    const char* initial;
    tf::Vec2 size;
    float top;
    float numberSize;
};

tf::Text& countRow(tf::GameObject& hudRoot, const CountRow& r, tf::Ref<tf::GameObject>& rowField)
{
    tf::GameObject& row = hud::node(hudRoot, std::string(r.name) + "Text",
                                    {kTop, r.size, {0, r.top}, kTop});
    rowField = row;
    const tf::Vec2 half{r.size.x / 2, r.size.y};
    hud::text(row, "Caption", {{0.5f, 0.5f}, half, {-6, 0}, {1, 0.5f}}, r.caption,
              r.numberSize * 0.6f, true, tf::TextAlign::Right);
    return hud::text(row, std::string(r.name) + "Count", {{0.5f, 0.5f}, half, {6, 0}, {0, 0.5f}},
                     r.initial, r.numberSize, true, tf::TextAlign::Left);
}

void buildWaveTexts(tf::GameObject& hudRoot, Level_Manger& m)
{
    m.wavecount = countRow(hudRoot, {"Wave", "WAVE", "1", {400, 44}, 18, 34}, m.wavetext);
    m.enemycount = countRow(hudRoot, {"Enemy", "ENEMIES LEFT", "0", {400, 36}, 62, 32},
                            m.enemytext);
}

void buildJoystick(tf::GameObject& controls, Level_Manger& m)
{
    tf::Image& back = hud::image(controls, "Joystick",
                                 {kBottomLeft, {220, 220}, {40, -40}, kBottomLeft},
                                 tf::Color{0.32f, 0.36f, 0.42f, 0.5f}, 110);
    tf::Image& knob = hud::image(back.gameObject(), "Knob", {{0.5f, 0.5f}, {92, 92}},
                                 tf::Color{0.85f, 0.88f, 0.92f, 0.9f}, 46);
    knob.raycastTarget = false;
    tf::Joystick& stick = back.gameObject().addComponent<tf::Joystick>();
    stick.radius = 80;
    stick.knob = knob.gameObject().getComponent<tf::RectTransform>();
    stick.background = tf::Ref<tf::Graphic>(&back);
    stick.knobGraphic = tf::Ref<tf::Graphic>(&knob);
    m.joystick = back.gameObject();
}

// The pulse the level controller switches on after each gun shot; off until then. Its period
// divides the pulse's 1.5 s, so switching it off leaves the button close to rest size.
void addShotPulse(tf::GameObject& flameButton)
{
    auto pulse = std::make_shared<tf::AnimationClip>("Shot pulse", tf::WrapMode::Loop);
    pulse->scale("", 0, tf::Vec3(1))
        .scale("", kShotPulsePeriod / 2, tf::Vec3(1.12f, 1.12f, 1))
        .scale("", kShotPulsePeriod, tf::Vec3(1));
    tf::Animator& animator = flameButton.addComponent<tf::Animator>();
    animator.addState("Shot pulse", pulse);
    animator.setEnabled(false);
}

void buildFireCluster(tf::GameObject& controls, Level_Manger& m)
{
    // The reload ring belongs to the button, as the charge ring to the flame: a lesson that
    // takes the button off the screen takes its ring with it. The face over the ring's middle
    // leaves it a ring.
    const Place firePlace{kBottomRight, {182, 182}, {-115, -115}, {0.5f, 0.5f}};
    tf::Button& fire = hud::button(controls, "Firebtn", firePlace, tf::Color{0, 0, 0, 0}, "", 91);
    fire.gameObject().addComponent<tf::DashboardButton>(tf::DashboardAction::Fire);
    tf::Image& ring = hud::image(fire.gameObject(), "ReloadRing", {{0.5f, 0.5f}, {182, 182}},
                                 tf::Color{1, 0.85f, 0.35f, 0.9f}, 91);
    ring.fillMethod = tf::FillMethod::Radial360;
    ring.raycastTarget = false;
    m.reloadimage = ring;
    const tf::Vec2 fireFace{150, 150};
    hud::image(fire.gameObject(), "Face", {{0.5f, 0.5f}, fireFace}, kFire, 75).raycastTarget =
        false;
    hud::text(fire.gameObject(), "Label", {{0.5f, 0.5f}, fireFace}, "FIRE",
              hud::labelSize(fireFace, "FIRE"))
        .color = tf::Color{1, 1, 1, 1};

    const Place flamePlace{kBottomRight, {112, 112}, {-286, -90}, {0.5f, 0.5f}};
    tf::Button& flame = hud::button(controls, "FlameBtn", flamePlace, kFlame, "", 56);
    m.firebtn = flame.gameObject();
    m.firefillbtn = flame.gameObject();
    hud::onPress(flame, m, &Level_Manger::flameThroughClicked);
    hud::onRelease(flame, m, &Level_Manger::flameThroughReleased);
    tf::Image& fuel = hud::image(flame.gameObject(), "FireFill", {{0.5f, 0.5f}, {124, 124}},
                                 tf::Color{1, 0.9f, 0.4f, 0.9f}, 62);
    fuel.fillMethod = tf::FillMethod::Radial360;
    fuel.raycastTarget = false;
    m.fire_Fill = fuel;
    // A face over the fill leaves the charge as a ring around the button, like the reload
    // ring around fire, and keeps the label on the button's own colour.
    const tf::Vec2 faceSize{98, 98};
    hud::image(flame.gameObject(), "Face", {{0.5f, 0.5f}, faceSize}, kFlame, 49).raycastTarget =
        false;
    hud::text(flame.gameObject(), "Label", {{0.5f, 0.5f}, faceSize}, "FLAME",
              hud::labelSize(faceSize, "FLAME"));
    m.firecounttxt = hud::text(flame.gameObject(), "FlameCount",
                               {kTopRight, {40, 32}, {6, -6}, {0.5f, 0.5f}}, "0", 24);
    addShotPulse(flame.gameObject());
    tf::Button& refill = hud::button(controls, "FireRefillBtn", flamePlace,
                                     tf::Color{0.3f, 0.3f, 0.3f, 0.9f}, "+", 56);
    m.firebtnRefill = refill.gameObject();
    hud::onClick(refill, m, &Level_Manger::showFireRefillPanel);
    m.adtxt = hud::text(refill.gameObject(), "AdTxt", {kTop, {90, 24}, {0, -16}, kTop}, "VIDEO", 20)
                  .gameObject();
    m.adtxt->setActive(false);
    refill.gameObject().setActive(false);

    tf::Button& air = hud::button(controls, "AirstrikeBtn",
                                  {kBottomRight, {96, 96}, {-422, -88}, {0.5f, 0.5f}},
                                  tf::Color::fromHex(0x3f7fbf), "AIR", 48);
    hud::onClick(air, m, &Level_Manger::airstrikeClicked);
    // Only the lessons that bring an airstrike show it, with a bounce.
    tf::Tween& arrive = air.gameObject().addComponent<tf::Tween>(tf::TweenKind::ScaleIn, 0.35f);
    arrive.scaleFrom = 0.4f;
    air.gameObject().setActive(false);
}

// A row over the fire button and the flamethrower, in the thumb's reach.
void buildSideButtons(tf::GameObject& controls, Level_Manger& m)
{
    const tf::Vec2 size{120, 80};
    const auto place = [&](float x) { return Place{kBottomRight, size, {x, -266}}; };
    hud::onClick(hud::button(controls, "ViewBtn", place(-84), kButton, "VIEW", 18), m,
                 &Level_Manger::changeCameraView);
    hud::onClick(hud::button(controls, "ZoomBtn", place(-216), kButton, "ZOOM", 18), m,
                 &Level_Manger::Zoom);
    hud::onClick(hud::button(controls, "TurretResetBtn", place(-348), kButton, "RESET", 18), m,
                 &Level_Manger::resetturrent);
}

void buildPauseButton(tf::GameObject& hudRoot, Level_Manger& m)
{
    hud::onClick(hud::button(hudRoot, "PauseBtn", {kTopRight, kSmallTarget, {-256, 20}, kTopRight},
                             kButton, "II", 16),
                 m, &Level_Manger::Pause);
}

void buildSkull(tf::GameObject& hudRoot, Level_Manger& m)
{
    tf::Image& skull = hud::image(hudRoot, "SkullImage", {kTop, {84, 84}, {0, 108}, kTop},
                                  tf::Color{0.95f, 0.95f, 0.9f, 1}, 42);
    skull.raycastTarget = false;
    hud::text(skull.gameObject(), "Mark", {{0.5f, 0.5f}, {84, 84}}, "X", 44).color = tf::Color{
        0.2f, 0.05f, 0.05f, 1};
    auto clip = std::make_shared<tf::AnimationClip>("skull");
    clip->scale("", 0, tf::Vec3(0.4f))
        .scale("", 0.15f, tf::Vec3(1.2f))
        .scale("", 0.3f, tf::Vec3(1));
    clip->alpha("", 0, 1).alpha("", 1.2f, 1).alpha("", 1.6f, 0);
    tf::Animation& anim = skull.gameObject().addComponent<tf::Animation>();
    anim.addClip(clip);
    m.skullImage = skull.gameObject();
    skull.gameObject().setActive(false);
}

// Thin bars across the centre with a gap where the shell goes, so the target stays visible.
tf::GameObject& buildSightCrosshair(tf::GameObject& hudRoot)
{
    tf::GameObject& cross = hud::node(hudRoot, "SightCrosshair", {{0.5f, 0.5f}, {260, 260}});
    const tf::Color green{0.35f, 1, 0.45f, 0.95f};
    struct Bar {
        tf::Vec2 size;
        tf::Vec2 at;
    };
    for (const Bar& b : {Bar{{100, 3}, {-75, 0}}, Bar{{100, 3}, {75, 0}}, Bar{{3, 100}, {0, 75}},
                         Bar{{3, 60}, {0, -55}}}) {
        hud::image(cross, "Bar", {{0.5f, 0.5f}, b.size, b.at}, green).raycastTarget = false;
    }
    hud::image(cross, "Dot", {{0.5f, 0.5f}, {6, 6}}, green, 3).raycastTarget = false;
    cross.setActive(false);
    return cross;
}

} // namespace

HudObjects buildGamePlayHud(tf::Scene& scene, Level_Manger& m)
{
    HudObjects out;
    tf::GameObject& canvasObject = scene.createObject("HUDCanvas");
    canvasObject.addComponent<tf::Canvas>();
    out.canvas = &canvasObject;

    tf::GameObject& hudRoot = hud::fill(canvasObject, "GameplayHUD");
    out.root = &hudRoot;
    // First, so every control drawn later sits over it and takes its pointers first.
    tf::Image& area = hud::image(hudRoot, "TurretArea",
                                 {kTopRight, {560, 330}, {-100, 130}, kTopRight},
                                 tf::Color{1, 1, 1, 0});
    area.gameObject().addComponent<tf::TurretControlArea>();
    out.turretArea = &area.gameObject();
    tf::Image& mapFrame = hud::image(hudRoot, "MiniMapFrame",
                                     {kTopRight, {220, 220}, {-20, 20}, kTopRight},
                                     tf::Color{0.05f, 0.07f, 0.09f, 0.15f}, 24);
    // Drawn over the map: a light tint only, so the marks keep their colours.
    mapFrame.raycastTarget = false;
    out.mapRect = mapFrame.gameObject().getComponent<tf::RectTransform>().get();

    buildHealthBars(hudRoot, m);
    buildWaveTexts(hudRoot, m);
    buildPauseButton(hudRoot, m);
    // The thumb controls, laid out as the controls screen set them.
    tf::GameObject& controls = hud::fill(hudRoot, "TouchControls");
    buildJoystick(controls, m);
    buildFireCluster(controls, m);
    buildSideButtons(controls, m);
    controls.addComponent<TouchLayout>().arrange(out.turretArea);
    buildSkull(hudRoot, m);
    out.sightCrosshair = &buildSightCrosshair(hudRoot);
    buildGamePlayPanels(canvasObject, m, hudRoot);
    // Last, so the key list shows over the HUD and the panels alike.
    hud::fill(canvasObject, "Help").addComponent<tf::KitHelpOverlay>().moreActions = {
        {ControlBindings::flame, "hold the flamethrower"},
        {ControlBindings::airstrike, "airstrike"},
        {ControlBindings::turretReset, "turret straight"},
    };
    return out;
}

} // namespace game
