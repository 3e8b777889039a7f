#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {

class Camera;
class MapIcon;
class RectTransform;

// The minimap: an orthographic Camera on its object looks straight down on its tracked target
// from height, showing viewRadius units around it, into the screen rectangle of a HUD rect.
// It draws the map layer (the MapIcon markers) over the world; when it starts it takes the map
// layer out of every other camera of the scene, so the markers appear only here. Enabling and
// disabling the component switches the view on and off. The world under the markers may be
// shown from a picture a few frames old (Camera::worldFrames); a new target redraws it.
class MiniMap final : public Component {
public:
    MiniMap() = default;

    Ref<GameObject> target;
    Ref<RectTransform> viewRect;
    float height = 80;
    float viewRadius = 45;
    // Turn the map with the target's heading (the target's arrow then always points up).
    bool rotateWithTarget = false;
    // Render layers the map leaves out (bit n: layer n), taken when it starts.
    std::uint32_t hiddenLayers = 0;

    Camera* camera() const;
    // Icons whose markers this map draws this frame: shown, active and within view.
    std::vector<MapIcon*> drawnIcons() const;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    void place();
    void fitViewport();

    Ref<Camera> camera_;
    const GameObject* placedFor_ = nullptr; // the target the map last followed
};

} // namespace tf
