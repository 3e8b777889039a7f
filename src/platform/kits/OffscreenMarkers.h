#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/DrawList2D.h"

namespace tf {

class Image;
class RectTransform;

// Arrows at the screen's edge pointing to enemies out of view: every shown FloatingLabel's
// owner that the main camera does not see gets one, placed where the line from the screen's
// centre towards it leaves the screen, and moved off the minimap. They come and go with the HUD
// (under a panel there are none). Lives on a stretched UI object over the HUD.
class OffscreenMarkers final : public Component {
public:
    OffscreenMarkers() = default;

    Color color{1.0f, 0.25f, 0.15f, 0.95f};
    float size = 44;          // canvas units
    float margin = 40;        // from the screen's edge, canvas units
    Ref<GameObject> showWith; // the HUD root the markers come and go with
    Ref<RectTransform> avoid; // the minimap, which no marker covers

    // Where on a screen of size (pixels, y down) the marker for a point at screen position
    // (x, y, depth; depth < 0 behind the camera) sits, and its turn in degrees clockwise
    // from up; false when the point is in view.
    static bool edgePlace(const Vec3& screenPoint, const Vec2& screen, float margin, Vec2& at,
                          float& degrees);

    // The place nearest to at (pixels, y down) outside avoid grown by clearance on every side,
    // moving along one axis and staying within margin of the screen's edges; at itself when it
    // is outside already or no such place exists.
    static Vec2 keepOff(const Vec2& at, const Rect2D& avoid, const Vec2& screen, float margin,
                        float clearance);

    void lateUpdate() override;

private:
    Image& marker(std::size_t i);
    std::vector<Ref<Image>> pool_;
};

} // namespace tf
