#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {
class GameObject;
class RectTransform;
class Text;
} // namespace tf

namespace game {

// The battle's thumb controls as the player set them up in the controls screen. It sits on the
// node that holds them (stretched over the HUD, its children anchored to its corners) and
// scales that node by the chosen HUD size, never so small that a control falls under 48 dp or
// its text under 14 dp, nor so large that the controls run into the top row (the bars, the map,
// pause) on a short screen. arrange() mirrors the controls and the turret area for the left
// hand and fades the buttons to the chosen opacity.
class TouchLayout : public tf::Component {
public:
    // dp (1/160 inch) in canvas units: the HUD is drawn for a 1280 x 720 canvas that spans
    // 960 x 540 dp, and the canvas keeps that area on every window.
    static constexpr float unitsPerDp = 4.0f / 3.0f;
    // Canvas units per dp on a display of this density (dots per inch, 0 when unknown) whose
    // window is windowHeight pixels tall for canvasHeight units: the calibration above, or more
    // where a small dense screen makes a dp span more of the canvas than it assumes.
    static float unitsPerDpOn(float dpi, float windowHeight, float canvasHeight);
    static constexpr float minTargetDp = 48;
    static constexpr float minTextDp = 14;
    // Canvas units from the top that the unscaled top row takes.
    static constexpr float topRow = 252;

    // The scale for a chosen HUD size (1 = 100 %), given the smallest control's shorter side
    // and the height of the tallest stack above the bottom edge (both unscaled), on a canvas
    // roomHeight units tall. The 48 dp floor wins over the room.
    static float fittedScale(float chosen, float smallestTarget, float stackHeight,
                             float canvasHeight, float dp = unitsPerDp);
    // Flips a corner-anchored rect to the other side of its parent.
    static void mirror(tf::RectTransform& rect);

    // Call once with the HUD built: measures the controls, mirrors them (and turretArea) for
    // the left hand, fades them, and scales them for the screen at hand.
    void arrange(tf::GameObject* turretArea);

    float scale() const { return scale_; }

    void lateUpdate() override;

private:
    struct TextFloor {
        tf::Ref<tf::Text> text;
        float baseSize;
    };
    void fit(tf::Vec2 canvasSize);
    tf::Vec2 canvasSize() const;

    float chosen_ = 1;
    float smallestTarget_ = 0;
    float stackHeight_ = 0;
    float scale_ = 1;
    tf::Vec2 fittedFor_{0, 0};
    std::vector<TextFloor> texts_;
};

} // namespace game
