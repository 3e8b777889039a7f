/*
 * Builds a showcase scene in two passes: buildWorld sets the global render settings and adds the
 * light, cameras, shapes and snow, then buildUi hangs a panel of widgets under a canvas. Widget
 * rectangles are relative to the parent object, which is why each builder is handed the panel. Two
 * listeners react to the player: the button plays a click and rewrites the status text, and the
 * slider sets the music volume and rewrites its label. The radial image keeps the amount it is
 * given here.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <string>

#include "app/DemoLayout.h"
#include "app/Turntable.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Vignette.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace tf {

namespace {

// The snow's layer, as a bit number. The minimap camera clears this bit in its culling mask (1 <<
// 1 = 2) and keeps the others, so the snow and the mask must go on using the same constant.
constexpr int snowLayer = 1;

// Creates one object with a mesh in a plain colour. The renderer comes back so that the caller can
// add a texture afterwards, or reach the object itself through gameObject(), as the turning
// cylinder does.
MeshRenderer& addShape(Scene& scene, const std::string& name, PrimitiveType type, Vec3 position,
                       Vec3 scale, Color color)
{
    GameObject& o = scene.createObject(name);
    o.transform().setPosition(position);
    o.transform().setLocalScale(scale);
    Material m;
    m.color = color;
    return o.addComponent<MeshRenderer>(type, m);
}

void buildWorld(Scene& scene)
{
    // These settings are static and so shared by the whole program; the reset comes first so that
    // values left by another scene do not mix with the ones set below.
    RenderSettings::reset();
    RenderSettings::sky = {Color::fromHex(0x5b8fd6), Color::fromHex(0xcfe3f5)};
    RenderSettings::ambientLight = Color::fromHex(0xb8b0a0);

    GameObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles(Vec3(50, -30, 0));
    sun.addComponent<Light>();

    GameObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(Vec3(0, 6, -14));
    cam.transform().lookAt(Vec3(0, 1, 2));
    cam.addComponent<Camera>().fieldOfView = 55;
    // A vignette the scope would switch on; off in the demo.
    cam.addComponent<Vignette>().setEnabled(false);

    // A top-down minimap sharing the screen; it leaves the snow out.
    GameObject& map = scene.createObject("Minimap Camera");
    map.transform().setPosition(Vec3(0, 60, 3));
    map.transform().setEulerAngles(Vec3(90, 0, 0));
    Camera& mapCam = map.addComponent<Camera>();
    mapCam.orthographic = true;
    mapCam.orthographicSize = 12;
    mapCam.depth = 1;
    // Fractions of the screen, chosen to give a square at 16:9: at 1280 x 720 it is 0.18 * 1280 =
    // 230.4 wide and 0.32 * 720 = 230.4 high. Another aspect ratio stretches the rectangle.
    mapCam.rect = {0.8f, 0.64f, 0.18f, 0.32f};
    mapCam.clearFlags = Camera::ClearFlags::SolidColor;
    mapCam.backgroundColor = Color{0.12f, 0.14f, 0.18f, 1};
    mapCam.cullingMask = ~(1u << snowLayer);
    mapCam.allowFog = false;

    MeshRenderer& ground = addShape(scene, "Ground", PrimitiveType::Plane, Vec3(0), Vec3(40, 1, 40),
                                    Color{1, 1, 1, 1});
    ground.material.texture = ProceduralTextures::asphaltNoise(Color::fromHex(demo::groundColor));
    ground.material.textureScale = Vec2(80, 80);
    ground.material.specular = 0.03f;

    const Color crate = Color::fromHex(0xa8743f);
    addShape(scene, "Crate A", PrimitiveType::BevelBox, Vec3(-4, 1, 4), Vec3(2), crate);
    // Stands on Crate A, whose top is at 1 + 2 / 2 = 2: half of this crate's 1.5 added to that
    // gives the centre height 2.75. Resizing either crate means working this out again.
    addShape(scene, "Crate B", PrimitiveType::BevelBox, Vec3(-3.2f, 2.75f, 4.3f), Vec3(1.5f),
             crate);
    MeshRenderer& block = addShape(scene, "Block", PrimitiveType::BevelBox, Vec3(5, 2, 7),
                                   Vec3(3, 4, 3), Color::fromHex(0xc9b79c));
    block.material.texture = ProceduralTextures::windowGrid(
        3, 4, Color::fromHex(0xc9b79c), Color::fromHex(0x3a4658), Color::fromHex(0xffe6a3));
    addShape(scene, "Barrier", PrimitiveType::Box, Vec3(1.5f, 0.4f, -2), Vec3(3, 0.8f, 0.5f),
             Color::fromHex(0xb9b4a8));

    MeshRenderer& drum = addShape(scene, "Turning Cylinder", PrimitiveType::Cylinder,
                                  Vec3(1, 1.6f, 3), Vec3(1.6f, 0.6f, 1.6f),
                                  Color::fromHex(0x6f7f4a));
    // A quarter turn about z lays the cylinder's own y axis along the world's x axis, so it lies
    // on its side like a roller.
    drum.transform().setEulerAngles(Vec3(0, 0, 90));
    drum.material.texture = ProceduralTextures::treads(Color::fromHex(0x6f7f4a),
                                                       Color::fromHex(0x2f3324));
    drum.gameObject().addComponent<Turntable>(60.0f);
    addShape(scene, "Dome", PrimitiveType::Sphere, Vec3(-1.5f, 0.6f, 0.5f), Vec3(1.2f),
             Color::fromHex(0x8aa6c1));
    addShape(scene, "Cone", PrimitiveType::Cone, Vec3(3.2f, 0.75f, 0), Vec3(1.2f, 1.5f, 1.2f),
             Color::fromHex(0x2f6b3a));

    GameObject& snow = scene.createObject("Snowfall");
    snow.transform().setPosition(Vec3(0, 12, 6));
    ParticleSettings flakes = ParticlePresets::snowfall(40, 40);
    flakes.prewarm = true;
    snow.addComponent<ParticleSystem>(flakes).layer = snowLayer;
}

// Gives child a RectTransform at r, measured from its parent. place takes the size before the
// position, the reverse of Rect2D's order. The button at (30, 90) inside the panel at (40, 150)
// therefore lands at (70, 240) on the canvas.
RectTransform& placeIn(GameObject& child, const Rect2D& r)
{
    auto& rt = child.addComponent<RectTransform>();
    rt.place(Vec2(0), Vec2(r.w, r.h), Vec2(r.x, r.y), Vec2(0));
    return rt;
}

// Adds the text as a new child of parent, so r is relative to parent and the text moves with it.
// The returned reference lets the caller keep a Ref for later changes.
Text& addText(GameObject& parent, const std::string& name, const Rect2D& r, std::string text,
              float size, bool bold, TextAlign align)
{
    GameObject& o = parent.addChild(name);
    placeIn(o, r);
    Text& t = o.addComponent<Text>(std::move(text));
    t.fontSize = size;
    t.bold = bold;
    t.alignment = align;
    t.outline = true;
    return t;
}

void buildButton(GameObject& panel)
{
    GameObject& b = panel.addChild("Button");
    placeIn(b, demo::button);
    Image& face = b.addComponent<Image>();
    face.color = Color::fromHex(demo::buttonColor);
    face.cornerRadius = 16;
    Button& button = b.addComponent<Button>();
    // The label is a child of the button and not of the panel, so its rectangle starts at 0, 0 and
    // takes the button's full size to centre the words on the face.
    addText(b, "Label", Rect2D{0, 0, demo::button.w, demo::button.h}, "Press me", 28, true,
            TextAlign::Center);
    Text& status = addText(panel, "Status", demo::status, "Not pressed yet", 20, false,
                           TextAlign::Center);
    Ref<Text> statusRef(status);
    // The listener runs long after this function has returned, so the count cannot be a local
    // variable. The shared pointer keeps it alive with the listener, and copies of the listener
    // would still share one count. It is raised before the text is built: the first press shows
    // "Pressed 1 time", the second "Pressed 2 times".
    auto presses = std::make_shared<int>(0);
    button.onClick.addListener([statusRef, presses] {
        AudioSource::playClipAtPoint(SoundBank::shared().get("click"), Vec3(0));
        ++*presses;
        statusRef->text = "Pressed " + std::to_string(*presses) +
                          (*presses == 1 ? " time" : " times");
    });
}

AudioSource& addMusic(GameObject& panel)
{
    GameObject& o = panel.addChild("Music");
    AudioSource& music = o.addComponent<AudioSource>();
    music.clip = SoundBank::shared().get("music_menu");
    music.loop = true;
    music.playOnAwake = true;
    // The starting volume is written in three places that must agree: here, in the slider's first
    // value and in the label's "50 %".
    music.setVolume(0.5f);
    return music;
}

void buildSlider(GameObject& panel)
{
    Ref<AudioSource> music(addMusic(panel));
    Text& label = addText(panel, "Volume Label", demo::sliderLabel, "Music volume 50 %", 20, false,
                          TextAlign::Left);
    GameObject& s = panel.addChild("Music Slider");
    placeIn(s, demo::slider);
    Image& track = s.addComponent<Image>();
    track.color = Color{0.2f, 0.23f, 0.28f, 1};
    // Half the track's height of 28, which makes its ends full half circles.
    track.cornerRadius = 14;
    GameObject& fill = s.addChild("Fill");
    auto& fillRect = fill.addComponent<RectTransform>();
    fillRect.stretch();
    Image& fillImage = fill.addComponent<Image>();
    fillImage.color = Color::fromHex(0x7fd36b);
    fillImage.cornerRadius = 14;
    GameObject& handle = s.addChild("Handle");
    auto& handleRect = handle.addComponent<RectTransform>();
    handleRect.sizeDelta = Vec2(34, 6);
    Image& knob = handle.addComponent<Image>();
    knob.cornerRadius = 17;
    Slider& slider = s.addComponent<Slider>();
    slider.setFillRect(&fillRect);
    slider.setHandleRect(&handleRect);
    slider.setRange(0, 1);
    // Sets the handle without running listeners, so neither the volume nor the label is updated
    // from this value; both already start at one half.
    slider.setValueWithoutNotify(0.5f);
    Ref<Text> labelRef(label);
    slider.onValueChanged.addListener([labelRef, music](float v) {
        music->setVolume(v);
        // Rounds to the nearest whole per cent: 0.337 shows as 34, where a plain cast to int would
        // show 33.
        labelRef->text = "Music volume " + std::to_string(std::lround(v * 100)) + " %";
    });
}

void buildRadial(GameObject& panel)
{
    GameObject& ring = panel.addChild("Radial Back");
    placeIn(ring, demo::radial);
    Image& back = ring.addComponent<Image>();
    back.color = Color{0.2f, 0.23f, 0.28f, 1};
    // Half the width of a 90 x 90 square turns the rounded box into a disc. The fill below uses
    // the same rectangle and radius, so the arc covers this disc exactly.
    back.cornerRadius = demo::radial.w / 2;
    GameObject& fill = panel.addChild("Radial Fill");
    placeIn(fill, demo::radial);
    Image& arc = fill.addComponent<Image>();
    arc.color = Color::fromHex(0x7fd36b);
    arc.cornerRadius = demo::radial.w / 2;
    arc.fillMethod = FillMethod::Radial360;
    arc.setFillAmount(0.5f);
    // Starts 16 units right of the disc, at 30 + 90 + 16 = 136, and shares its height so the words
    // sit level with it. The text is fixed, so it has to be edited along with the fill amount
    // above.
    addText(panel, "Radial Label",
            Rect2D{demo::radial.x + demo::radial.w + 16, demo::radial.y, 200, demo::radial.h},
            "Reload 50 %", 22, true, TextAlign::Left);
}

void buildUi(Scene& scene)
{
    GameObject& canvasObject = scene.createObject("Canvas");
    canvasObject.addComponent<Canvas>();
    GameObject& panel = canvasObject.addChild("Panel");
    placeIn(panel, demo::panel);
    Image& card = panel.addComponent<Image>();
    card.color = Color{0.07f, 0.09f, 0.13f, 0.78f};
    card.cornerRadius = 18;
    addText(panel, "Title", Rect2D{30, 20, 320, 56}, "Treadfall", 40, true, TextAlign::Left);
    buildButton(panel);
    buildSlider(panel);
    buildRadial(panel);
}

} // namespace

void buildDemoScene(Scene& scene)
{
    buildWorld(scene);
    buildUi(scene);
}

} // namespace tf
