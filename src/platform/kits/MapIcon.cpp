/*
 * Builds a minimap marker as a separate root object and keeps it over its owner. awake() makes the
 * shapes from the public fields, so later changes to colour, shape or size do not reach them,
 * while height is read afresh by follow() in each lateUpdate(). As the marker is no child of the
 * owner, hiding, disabling and destroying are passed on to it through marker_.
 */
#include "platform/kits/MapIcon.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/kits/KitPrefabs.h"
#include "platform/render/MeshRenderer.h"

namespace tf {

MapIcon::MapIcon(Color colour, MapIconShape shape, float size)
    : colour(colour), shape(shape), size(size)
{
}

Ref<MapIcon> MapIcon::findOn(const GameObject& obj)
{
    return obj.getComponentInChildren<MapIcon>(true);
}

namespace {

struct IconShape {
    PrimitiveType primitive;
    Vec3 scale;
    Vec3 euler;
};

IconShape iconShape(MapIconShape shape, float size)
{
    switch (shape) {
    case MapIconShape::Square:
        return {PrimitiveType::Box, Vec3(size, 0.1f, size), Vec3(0)};
    case MapIconShape::Diamond:
        return {PrimitiveType::Box, Vec3(size, 0.1f, size), Vec3(0, 45, 0)};
    case MapIconShape::Arrow:
        // The cone's apex (+Y) is laid along +Z, flat side up.
        return {PrimitiveType::Cone, Vec3(size, size * 1.6f, 0.1f), Vec3(90, 0, 0)};
    case MapIconShape::Dot:
        break;
    }
    return {PrimitiveType::Cylinder, Vec3(size, 0.05f, size), Vec3(0)};
}

MeshRenderer& addShape(GameObject& marker, const char* name, const IconShape& s, Color colour,
                       float grow, float below)
{
    Material mat;
    mat.color = colour;
    mat.unlit = true;
    GameObject& o = marker.addChild(name);
    MeshRenderer& r = o.addComponent<MeshRenderer>(s.primitive, mat);
    r.layer = KitPrefabs::mapLayer;
    // The axis that ends up vertical keeps its thickness: z for the turned cone, y for the others.
    // An arrow of size 3 with grow 1.35 goes from (3, 4.8, 0.1) to (4.05, 6.48, 0.1).
    const Vec3 flatGrow = s.euler.x != 0 ? Vec3(grow, grow, 1) : Vec3(grow, 1, grow);
    o.transform().setLocalScale(s.scale * flatGrow);
    o.transform().setLocalEulerAngles(s.euler);
    o.transform().setLocalPosition(Vec3(0, -below, 0));
    return r;
}

} // namespace

void MapIcon::awake()
{
    // A root of its own, so the object's tilt and scale do not bend the marker.
    GameObject& m = gameObject().scene().createObject(gameObject().name() + " MapMarker");
    const IconShape s = iconShape(shape, size);
    if (outlineWidth > 0) {
        // Under the shape, seen from above around its edge.
        addShape(m, "Outline", s, outline, 1 + outlineWidth, 0.5f);
    }
    renderer_ = Ref<MeshRenderer>(addShape(m, "Shape", s, colour, 1, 0));
    marker_ = Ref<GameObject>(m);
    follow();
}

void MapIcon::show()
{
    shown_ = true;
    applyVisibility();
}

void MapIcon::hide()
{
    shown_ = false;
    applyVisibility();
}

void MapIcon::applyVisibility()
{
    if (GameObject* m = marker_.get()) {
        // Both the flag and the component's own state must allow it, so enabling an icon after
        // hide() does not bring its marker back.
        m->setActive(shown_ && isActiveAndEnabled());
    }
}

void MapIcon::destroyIcon()
{
    if (GameObject* m = marker_.get()) {
        destroy(*m);
    }
    destroy(static_cast<Component&>(*this));
}

void MapIcon::onEnable()
{
    applyVisibility();
}

void MapIcon::onDisable()
{
    if (GameObject* m = marker_.get()) {
        m->setActive(false);
    }
}

void MapIcon::onDestroy()
{
    // The marker would otherwise outlive its owner; the call is left out once the engine is gone.
    if (GameObject* m = marker_.get(); m && Engine::exists()) {
        destroy(*m);
    }
}

void MapIcon::follow()
{
    GameObject* m = marker_.get();
    if (!m) {
        return;
    }
    const Transform& t = transform();
    const Vec3 f = t.forward();
    // Only the heading is taken, so a pitched or rolled owner leaves the marker flat: forward +Z
    // gives 0, +X a quarter turn.
    const float yaw = std::atan2(f.x, f.z);
    m->transform().setPositionAndRotation(t.position() + Vec3(0, height, 0),
                                          glm::angleAxis(yaw, Vec3(0, 1, 0)));
}

void MapIcon::lateUpdate()
{
    follow();
}

} // namespace tf
