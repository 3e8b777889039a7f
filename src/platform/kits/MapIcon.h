#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class MeshRenderer;

enum class MapIconShape { Dot, Square, Arrow, Diamond };

// A marker of its object on the minimap: a flat unlit shape in the object's colour over a
// slightly larger one in the outline colour, held a fixed height above the object on the map
// layer (KitPrefabs::mapLayer), which only minimap cameras draw. The arrow (the player's)
// points along the object's heading. Shape and outline tell the marks apart without colour.
class MapIcon final : public Component {
public:
    explicit MapIcon(Color colour = Color{0.9f, 0.15f, 0.1f, 1},
                     MapIconShape shape = MapIconShape::Dot, float size = 3.0f);

    Color colour;
    MapIconShape shape;
    float size;
    Color outline{0.06f, 0.07f, 0.08f, 1};
    // How far the outline reaches past the shape, as a share of its size.
    float outlineWidth = 0.35f;
    float height = 40;

    // The first icon on obj or below it (inactive ones too), or an empty Ref.
    static Ref<MapIcon> findOn(const GameObject& obj);

    void show();
    void hide();
    bool shown() const { return shown_; }
    // Removes the icon and its marker at the end of the frame.
    void destroyIcon();

    // The marker object, while it exists.
    GameObject* marker() const { return marker_.get(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;

private:
    void applyVisibility();
    void follow();

    Ref<GameObject> marker_;
    Ref<MeshRenderer> renderer_;
    bool shown_ = true;
};

} // namespace tf
