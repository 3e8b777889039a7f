/*
 * Builds the visible tank out of primitives and generated meshes, sized from one TankLook.
 * buildTankModel() picks a row of the shape table, works out a Frame of shared heights and widths,
 * and hands both to the helpers that add hull, tracks and turret as child objects. In root space y
 * 0 is the ground under the belts and z points forward. Nodes that must move or be switched later
 * are returned in TankModel, while belts and wheels are registered with a TrackAnimator on the
 * root.
 */
#include "platform/kits/TankModel.h"

#include <algorithm>
#include <array>

#include "platform/core/GameObject.h"
#include "platform/kits/TankMeshes.h"
#include "platform/kits/TrackAnimator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"

namespace tf {

namespace {

// A Wedge body is only 0.85 of the turret's height. addTurret() and buildTankModel() repeat that
// factor to place things on the roof, so change all three together.
enum class TurretForm { Faceted, Wedge, Round, Boxy, Dome };

// One shape family: where the glacis starts (fraction of the length ahead of the centre),
// how high the nose is (fraction of the hull's height), the turret form, the road wheels a
// side and whether side skirts hide the upper run of the tracks.
struct Silhouette {
    // hullProfile() multiplies this by half the hull's length: 0.22 on a hull 6 long puts the edge
    // 0.66 ahead of the centre.
    float glacis;
    float nose;
    // How far the deck's rear edge is set in from the tail, again as a share of half the length.
    float rearSlope;
    TurretForm turret;
    // Must be at least 2, because addTracks() divides by one less than this to space the wheels.
    int wheels;
    bool skirts;
    bool drums;
};

// Rows are filled by position, in the order of Silhouette's fields. Raising kTankSilhouettes
// without adding a row would leave a zeroed entry with no wheels.
const std::array<Silhouette, kTankSilhouettes> silhouettes{{
    {0.22f, 0.35f, 0.05f, TurretForm::Faceted, 5, false, false},
    {0.10f, 0.18f, 0.08f, TurretForm::Wedge, 6, true, false},
    {0.26f, 0.42f, 0.04f, TurretForm::Round, 5, false, true},
    {0.20f, 0.30f, 0.06f, TurretForm::Boxy, 7, true, false},
    {0.14f, 0.24f, 0.10f, TurretForm::Wedge, 6, true, true},
    {0.24f, 0.38f, 0.03f, TurretForm::Dome, 6, false, true},
}};

Material paint(const Color& colour, float specular)
{
    Material m;
    m.color = colour;
    m.specular = specular;
    return m;
}

// Each piece gets its own copy of the material, so repainting one renderer leaves the others
// alone, while the mesh may be shared. Angles are in degrees.
GameObject& piece(GameObject& parent, const char* name, MeshPtr mesh, const Material& m,
                  const Vec3& at, const Vec3& scale = Vec3(1), const Vec3& euler = Vec3(0))
{
    GameObject& o = parent.addChild(name);
    MeshRenderer& r = o.addComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = m;
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(scale);
    o.transform().setLocalEulerAngles(euler);
    return o;
}

GameObject& prim(GameObject& parent, const char* name, PrimitiveType type, const Material& m,
                 const Vec3& at, const Vec3& scale, const Vec3& euler = Vec3(0))
{
    return piece(parent, name, primitiveMesh(type), m, at, scale, euler);
}

// A wheel's turning node; its parts hang under it, turned to lie across the tank.
GameObject& axle(GameObject& root, const char* name, const Vec3& at)
{
    // The node keeps unit scale and no rotation, so spinning it does not mix with the stretch and
    // the 90 degree tilt of the parts below it.
    GameObject& o = root.addChild(name);
    o.transform().setLocalPosition(at);
    return o;
}

Color shade(const Color& c, float k)
{
    // Alpha is kept, so a darker shade is no more transparent. Nothing is clamped; the callers
    // here pass factors below 1.
    return Color{c.r * k, c.g * k, c.b * k, c.a};
}

// Measurements that several helpers must agree on, worked out once in buildTankModel(). Heights
// are measured from the ground.
struct Frame {
    Vec3 size;    // hull extents
    float trackH; // belt height
    float trackW; // belt width
    float deckY;  // top of the hull
    float hullBottom;
};

void addTracks(GameObject& root, const TankLook& look, const Silhouette& s, const Frame& f,
               TrackAnimator& anim)
{
    // Made on the first call and shared by every tank after it; the tank's own track colour comes
    // from the material.
    static const TexturePtr tread = ProceduralTextures::treads(Color::fromHex(0x2c2c2a),
                                                               Color::fromHex(0x121211), 1);
    // The belt mesh and the animator both receive this pitch. If they differed, the scrolling
    // treads would no longer match the distance driven.
    const float pitch = 0.32f;
    const float length = f.size.z * 0.97f;
    // One mesh serves both sides, since the belt is symmetrical across its width.
    const MeshPtr belt = makeTrackBelt(length, f.trackH, f.trackW, pitch);
    Material rubber = paint(look.tracks, 0.06f);
    rubber.texture = tread;
    const Material wheel = paint(shade(look.hull, 0.55f), 0.25f);
    const Material hub = paint(shade(look.hull, 0.9f), 0.3f);
    const float wheelR = f.trackH * 0.34f;
    for (const float side : {-1.0f, 1.0f}) {
        // Puts the belt's outer edge flush with the hull's full width: for a width of 3 and a belt
        // of 0.66, x is 1.17 and the edge lies at 1.5.
        const float x = side * (f.size.x - f.trackW) / 2;
        GameObject& track = piece(root, side < 0 ? "TrackLeft" : "TrackRight", belt, rubber,
                                  Vec3(x, f.trackH / 2, 0));
        anim.addTrack(*track.getComponent<MeshRenderer>(), side * (f.size.x - f.trackW) / 2, pitch);
        // The span between the first and last wheel centres, which leaves each 0.55 belt heights
        // in from the belt's tip. Five wheels over a span of 4 stand at -2, -1, 0, 1 and 2.
        const float run = length - f.trackH * 1.1f;
        for (int i = 0; i < s.wheels; ++i) {
            const float z = -run / 2 + run * static_cast<float>(i) / float(s.wheels - 1);
            GameObject& w = axle(root, "Wheel", Vec3(x, wheelR * 1.05f, z));
            // A cylinder stands along y, so 90 degrees about z lays it across the tank. Its y
            // scale is a half length, making the rim 0.92 of the belt's width.
            prim(w, "Rim", PrimitiveType::Cylinder, wheel, Vec3(0),
                 Vec3(wheelR * 2, f.trackW * 0.46f, wheelR * 2), Vec3(0, 0, 90));
            prim(w, "Hub", PrimitiveType::Cylinder, hub, Vec3(side * f.trackW * 0.24f, 0, 0),
                 Vec3(wheelR * 0.9f, f.trackW * 0.05f, wheelR * 0.9f), Vec3(0, 0, 90));
            // A spoke shows the wheel turning.
            prim(w, "Spoke", PrimitiveType::Box, hub, Vec3(side * f.trackW * 0.25f, 0, 0),
                 Vec3(0.04f, wheelR * 1.7f, wheelR * 0.3f));
            anim.addWheel(w, wheelR, x);
        }
        // Drive sprocket at the front, idler at the back, both at the belt's round ends.
        for (const float end : {1.0f, -1.0f}) {
            // Centring these half a belt height in from the tips puts them at the centres of the
            // belt's round ends.
            GameObject& w = axle(root, end > 0 ? "Sprocket" : "Idler",
                                 Vec3(x, f.trackH * 0.55f, end * (length / 2 - f.trackH / 2)));
            prim(w, "Rim", PrimitiveType::Cylinder, hub, Vec3(0),
                 Vec3(f.trackH * 0.7f, f.trackW * 0.5f, f.trackH * 0.7f), Vec3(0, 0, 90));
            // Half of the rim's 0.7 diameter. Change the two together, or the wheel will turn at a
            // rate that does not suit its size.
            anim.addWheel(w, f.trackH * 0.35f, x);
        }
        // The skirt covers the belt from about 0.52 to 0.97 of its height, so the lower part of
        // the road wheels stays in view.
        if (s.skirts) {
            prim(root, "Skirt", PrimitiveType::BevelBox,
                 paint(shade(look.hull, 0.92f), look.specular),
                 Vec3(side * (f.size.x / 2 + 0.02f), f.trackH * 0.74f, 0),
                 Vec3(0.06f, f.trackH * 0.45f, length * 0.9f));
        }
    }
}

// Points are (z, y), from the lower tail up over the deck and down to the front of the belly. With
// the underside at 0.5, the deck at 1.3 and a nose of 0.35, the nose tip is at 0.5 + 0.8 * 0.35 =
// 0.78. New table values must keep the outline convex, as the extrusion's end caps are fans.
std::vector<Vec2> hullProfile(const Silhouette& s, const Frame& f)
{
    const float l = f.size.z / 2;
    const float b = f.hullBottom;
    const float h = f.deckY - b;
    return {{-l, b + h * 0.15f},     {-l, b + h * 0.7f},  {-l * (1 - s.rearSlope), f.deckY},
            {l * s.glacis, f.deckY}, {l, b + h * s.nose}, {l * 0.9f, b}};
}

void addHull(GameObject& root, const TankLook& look, const Silhouette& s, const Frame& f,
             TankModel& out)
{
    const Material steel = paint(look.hull, look.specular);
    // First made, so the hull's paint is the one a target highlight finds.
    // The hull body sits between the tracks; fenders run over them.
    out.hull = &piece(root, "Hull",
                      makeProfileExtrusion(hullProfile(s, f), f.size.x - 1.3f * f.trackW), steel,
                      Vec3(0));
    for (const float side : {-1.0f, 1.0f}) {
        // At 0.08 thick and centred 0.04 above the belt, the fender's underside just meets the
        // belt's top, and its outer edge is flush with the hull's width.
        prim(root, "Fender", PrimitiveType::BevelBox, steel,
             Vec3(side * (f.size.x - f.trackW * 1.1f) / 2, f.trackH + 0.04f, f.size.z * 0.02f),
             Vec3(f.trackW * 1.1f, 0.08f, f.size.z * 1.0f));
    }
    // The belly between the tracks.
    prim(root, "Belly", PrimitiveType::Box, paint(shade(look.hull, 0.7f), 0.1f),
         Vec3(0, (f.hullBottom + f.trackH * 0.2f) / 2 + 0.02f, 0),
         Vec3(f.size.x - 2 * f.trackW, f.hullBottom - f.trackH * 0.2f, f.size.z * 0.8f));
    const Material dark = paint(shade(look.hull, 0.5f), 0.2f);
    for (const float side : {-1.0f, 1.0f}) {
        prim(root, "Exhaust", PrimitiveType::Cylinder, dark,
             Vec3(side * f.size.x * 0.22f, f.deckY - 0.02f, -f.size.z * 0.4f),
             Vec3(0.22f, 0.06f, 0.22f));
        // In z this is the midpoint between the glacis edge and the nose, moved on by 0.12 of the
        // length: a glacis of 0.22 gives 0.305 + 0.12 = 0.425 of the length.
        prim(root, "Lamp", PrimitiveType::BevelBox, paint(Color::fromHex(0xd9d2b0), 0.5f),
             Vec3(side * f.size.x * 0.32f, f.deckY - (f.deckY - f.hullBottom) * 0.25f,
                  f.size.z * (0.5f * s.glacis + 0.5f) * 0.5f + f.size.z * 0.12f),
             Vec3(0.22f, 0.16f, 0.12f));
    }
    prim(root, "EngineDeck", PrimitiveType::BevelBox, dark,
         Vec3(0, f.deckY + 0.02f, -f.size.z * 0.3f),
         Vec3(f.size.x * 0.45f, 0.05f, f.size.z * 0.22f));
    if (s.drums) {
        for (const float side : {-1.0f, 1.0f}) {
            // Centred 0.22 behind the tail with a radius of 0.21, the drums clear the rear plate
            // by 0.01.
            prim(root, "Drum", PrimitiveType::Cylinder, paint(shade(look.turret, 0.8f), 0.3f),
                 Vec3(side * f.size.x * 0.22f, f.deckY * 0.78f, -f.size.z / 2 - 0.22f),
                 Vec3(0.42f, 0.4f, 0.42f), Vec3(0, 0, 90));
        }
    }
}

void addTurretBody(GameObject& turret, const TankLook& look, TurretForm form, const Material& m)
{
    // The turret node's y 0 is the deck, so the shapes below are placed to start there or lower
    // and leave no gap above the hull.
    const Vec3 t = look.turretSize;
    switch (form) {
    case TurretForm::Faceted:
        piece(turret, "TurretBody",
              makeTaperedPrism({{-0.5f * t.x, -0.5f * t.z},
                                {-0.5f * t.x, 0.15f * t.z},
                                {-0.28f * t.x, 0.5f * t.z},
                                {0.28f * t.x, 0.5f * t.z},
                                {0.5f * t.x, 0.15f * t.z},
                                {0.5f * t.x, -0.5f * t.z}},
                               t.y, 0.8f),
              m, Vec3(0));
        break;
    case TurretForm::Wedge:
        // The nose reaches 0.58 of the length instead of the usual half, which is why addTurret()
        // moves the barrel further forward for this form.
        piece(turret, "TurretBody",
              makeTaperedPrism({{-0.5f * t.x, -0.5f * t.z},
                                {-0.5f * t.x, 0.05f * t.z},
                                {-0.16f * t.x, 0.58f * t.z},
                                {0.16f * t.x, 0.58f * t.z},
                                {0.5f * t.x, 0.05f * t.z},
                                {0.5f * t.x, -0.5f * t.z}},
                               t.y * 0.85f, 0.72f),
              m, Vec3(0));
        break;
    case TurretForm::Round:
        // The cylinder fills the lower 0.7 of the height. The sphere is centred on its top, so
        // only the upper half shows, rising to 1.05 of the height.
        prim(turret, "TurretBody", PrimitiveType::Cylinder, m, Vec3(0, t.y * 0.35f, 0),
             Vec3(t.x, t.y * 0.35f, t.z * 0.92f));
        prim(turret, "TurretDome", PrimitiveType::Sphere, m, Vec3(0, t.y * 0.7f, 0),
             Vec3(t.x * 0.96f, t.y * 0.7f, t.z * 0.9f));
        break;
    case TurretForm::Boxy:
        prim(turret, "TurretBody", PrimitiveType::BevelBox, m, Vec3(0, t.y / 2, 0.05f * t.z),
             Vec3(t.x, t.y, t.z * 0.8f));
        // The box above ends at -0.35 of the length and this one begins at -0.275, so they overlap
        // and no slit shows between them.
        prim(turret, "Bustle", PrimitiveType::BevelBox, m, Vec3(0, t.y * 0.55f, -0.45f * t.z),
             Vec3(t.x * 0.8f, t.y * 0.7f, t.z * 0.35f));
        for (const float side : {-1.0f, 1.0f}) {
            // Multiplying the angle by side mirrors the two cheeks.
            prim(turret, "Cheek", PrimitiveType::BevelBox, m,
                 Vec3(side * t.x * 0.3f, t.y * 0.45f, 0.45f * t.z),
                 Vec3(t.x * 0.36f, t.y * 0.8f, t.z * 0.22f), Vec3(0, side * 18, 0));
        }
        break;
    case TurretForm::Dome:
        // The sphere spans -0.45 to 1.05 of the turret's height; the part below 0 sinks into the
        // hull, leaving a dome.
        prim(turret, "TurretBody", PrimitiveType::Sphere, m, Vec3(0, t.y * 0.3f, 0),
             Vec3(t.x, t.y * 1.5f, t.z));
        break;
    }
}

void addTurret(GameObject& root, const TankLook& look, const Silhouette& s, const Frame& f,
               TankModel& out)
{
    GameObject& turret = root.addChild("Turret");
    // This origin is the pivot that TankGun turns the turret about, a little behind the hull's
    // centre.
    turret.transform().setLocalPosition(Vec3(0, f.deckY, -f.size.z * 0.08f));
    const Vec3 t = look.turretSize;
    const Material m = paint(look.turret, look.specular);
    addTurretBody(turret, look, s.turret, m);
    const Material dark = paint(shade(look.turret, 0.6f), 0.3f);
    // The hatch with its ring on the roof, a periscope before it, the antenna behind.
    const float roof = s.turret == TurretForm::Wedge ? t.y * 0.85f : t.y;
    // The ring rises 0.05 above the roof and the hatch starts at 0.03, so the two overlap.
    prim(turret, "HatchRing", PrimitiveType::Cylinder, dark, Vec3(t.x * 0.2f, roof, -t.z * 0.15f),
         Vec3(t.x * 0.34f, 0.05f, t.x * 0.34f));
    prim(turret, "Hatch", PrimitiveType::Cylinder, m, Vec3(t.x * 0.2f, roof + 0.07f, -t.z * 0.15f),
         Vec3(t.x * 0.28f, 0.04f, t.x * 0.28f));
    prim(turret, "Periscope", PrimitiveType::BevelBox, dark,
         Vec3(-t.x * 0.2f, roof + 0.06f, t.z * 0.12f), Vec3(0.22f, 0.14f, 0.16f));
    prim(turret, "Antenna", PrimitiveType::Cylinder, paint(Color::fromHex(0x222222), 0.1f),
         Vec3(-t.x * 0.35f, roof + 0.8f, -t.z * 0.3f), Vec3(0.04f, 0.8f, 0.04f));

    // The barrel's origin is its pitch pivot, at the turret's front and half its height.
    // Everything on the gun extends along +z from there, so it all tips together.
    GameObject& barrel = turret.addChild("Barrel");
    const float frontZ = s.turret == TurretForm::Wedge ? t.z * 0.55f : t.z * 0.45f;
    barrel.transform().setLocalPosition(Vec3(0, t.y * 0.5f, frontZ));
    // The tube's diameter scales the other gun parts. The mantlet takes the larger of a gun-based
    // and a turret-based size: a diameter of 0.2 and a turret 2.5 wide compare 0.64 with 0.8, so
    // it is 0.8 wide.
    const float d = look.barrelRadius * 2;
    // The mantlet: the gun's armoured root, wider than the tube.
    prim(barrel, "Mantlet", PrimitiveType::BevelBox, m, Vec3(0, 0, 0.05f),
         Vec3(std::max(d * 3.2f, t.x * 0.32f), std::max(d * 2.6f, t.y * 0.5f), d * 2.2f));
    const Material gun = paint(look.barrel, look.specular);
    // The y scale is a half length, so centring the tube at half the barrel's length makes it
    // start exactly at the pivot. The 90 degrees about x point it forward.
    prim(barrel, "Tube", PrimitiveType::Cylinder, gun, Vec3(0, 0, look.barrelLength / 2),
         Vec3(d, look.barrelLength / 2, d), Vec3(90, 0, 0));
    prim(barrel, "Extractor", PrimitiveType::Cylinder, gun, Vec3(0, 0, look.barrelLength * 0.55f),
         Vec3(d * 1.45f, look.barrelLength * 0.07f, d * 1.45f), Vec3(90, 0, 0));
    prim(barrel, "MuzzleBrake", PrimitiveType::BevelBox, gun, Vec3(0, 0, look.barrelLength),
         Vec3(d * 1.9f, d * 1.4f, d * 2.2f));
    GameObject& muzzle = barrel.addChild("BarrelOut");
    // The brake ends 1.1 diameters past the barrel's length, so shells and smoke appear 0.9
    // diameters in front of it.
    muzzle.transform().setLocalPosition(Vec3(0, 0, look.barrelLength + d * 2));
    out.turret = &turret;
    out.barrel = &barrel;
    out.muzzle = &muzzle;
    out.turretHeight = f.deckY + t.y;
}

void addFlag(GameObject& turret, const TankLook& look, float roof)
{
    const Vec3 t = look.turretSize;
    // Mounted on the turret, the flag turns with it.
    GameObject& mount = turret.addChild("Flag");
    mount.transform().setLocalPosition(Vec3(t.x * 0.35f, roof, -t.z * 0.42f));
    prim(mount, "FlagPole", PrimitiveType::Cylinder, paint(Color::fromHex(0x2b2b2b), 0.1f),
         Vec3(0, 1.1f, 0), Vec3(0.06f, 1.1f, 0.06f));
    // The cloth hangs off the pole towards the tank's rear, picture facing sideways.
    Material cloth = paint(Color{1, 1, 1, 1}, 0.02f);
    // The cloth is plain white so the picture keeps its own colours.
    cloth.texture = look.flag;
    // The cloth spans 1.3 to 2.2 in height, level with the top of the pole, and starts at -0.03 in
    // z, right at the pole's surface.
    prim(mount, "FlagCloth", PrimitiveType::Box, cloth, Vec3(0, 1.75f, -0.75f),
         Vec3(0.03f, 0.9f, 1.44f));
}

GameObject& addHeadlights(GameObject& root, const Frame& f)
{
    GameObject& lights = root.addChild("Headlights");
    for (const float side : {-1.0f, 1.0f}) {
        Material glow;
        glow.color = Color{1, 0.95f, 0.7f, 1};
        // Unlit, so the lamps look bright whatever light falls on them.
        glow.unlit = true;
        GameObject& lamp = lights.addChild("Lamp");
        lamp.addComponent<MeshRenderer>(PrimitiveType::Sphere, glow).castShadows = false;
        lamp.transform().setLocalPosition(Vec3(
            side * f.size.x * 0.3f, f.deckY - (f.deckY - f.hullBottom) * 0.25f, f.size.z * 0.45f));
        lamp.transform().setLocalScale(Vec3(0.26f));
    }
    // Starts off, matching the controller's default. Switching this one node shows or hides both
    // lamps.
    lights.setActive(false);
    return lights;
}

} // namespace

TankModel buildTankModel(GameObject& root, const TankLook& look)
{
    // The second remainder keeps negative numbers in range: with six shapes, -1 gives 5 and 7
    // gives 1.
    const Silhouette& s = silhouettes[static_cast<std::size_t>(
        ((look.silhouette % kTankSilhouettes) + kTankSilhouettes) % kTankSilhouettes)];
    Frame f;
    f.size = look.hullSize;
    // For a hull height of 1 the belts are 0.78 high, the underside is at about 0.48 and the deck
    // at 1.35, so the hull's lower part sits down between the belts.
    f.trackH = look.hullSize.y * 0.78f;
    f.trackW = look.hullSize.x * 0.22f;
    f.hullBottom = f.trackH * 0.62f;
    // buildTank() gives its collider the same top; change the factor in both places.
    f.deckY = look.hullSize.y * 1.35f;
    TankModel out;
    addHull(root, look, s, f, out);
    // The animator has to exist before addTracks(), which registers each belt and wheel with it.
    TrackAnimator& anim = root.addComponent<TrackAnimator>();
    addTracks(root, look, s, f, anim);
    addTurret(root, look, s, f, out);
    // This has to follow addTurret(), because out.turret is set there and the flag hangs on it.
    if (look.flag) {
        addFlag(*out.turret, look,
                s.turret == TurretForm::Wedge ? look.turretSize.y * 0.85f : look.turretSize.y);
    }
    out.headlights = &addHeadlights(root, f);
    return out;
}

} // namespace tf
