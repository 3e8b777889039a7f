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

void MapIcon::awake()
{
    // A root of its own, so the object's tilt and scale do not bend the marker.
    GameObject& m = gameObject().scene().createObject(gameObject().name() + " MapMarker");
    Material mat;
    mat.color = colour;
    mat.unlit = true;
    PrimitiveType primitive = PrimitiveType::Cylinder;
    Vec3 scale(size, 0.05f, size);
    if (shape == MapIconShape::Square) {
        primitive = PrimitiveType::Box;
        scale = Vec3(size, 0.1f, size);
    } else if (shape == MapIconShape::Arrow) {
        primitive = PrimitiveType::Cone;
        scale = Vec3(size, size * 1.6f, 0.1f);
    }
    GameObject& shapeObj = m.addChild("Shape");
    MeshRenderer& r = shapeObj.addComponent<MeshRenderer>(primitive, mat);
    r.layer = KitPrefabs::mapLayer;
    shapeObj.transform().setLocalScale(scale);
    if (shape == MapIconShape::Arrow) {
        // The cone's apex (+Y) is laid along +Z, flat side up.
        shapeObj.transform().setLocalEulerAngles(Vec3(90, 0, 0));
    }
    marker_ = Ref<GameObject>(m);
    renderer_ = Ref<MeshRenderer>(r);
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
    const float yaw = std::atan2(f.x, f.z);
    m->transform().setPositionAndRotation(t.position() + Vec3(0, height, 0),
                                          glm::angleAxis(yaw, Vec3(0, 1, 0)));
}

void MapIcon::lateUpdate()
{
    follow();
}

} // namespace tf
