#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {
class Camera;
class Canvas;
class GameObject;
class HouseAdNetwork;
class Text;
} // namespace tf

namespace game {

// The screen of the desktop's house ads: a full-screen card over everything that plays the
// network's clip (the game's own tanks, drawn by a camera of its own on a stage far below the
// level), with a countdown, Skip while the clip runs and Close once it may close. It advances
// the network on the real clock and holds the game clock still while an ad is up, as an ad on
// a phone takes the app's focus.
class HouseAdPanel : public tf::Component {
public:
    HouseAdPanel() = default;

    void awake() override;
    void update() override;

    void skipPressed();
    void closePressed();

    // The card and the stage's camera, shown only while an ad is on screen.
    tf::Ref<tf::GameObject> card;
    tf::Ref<tf::Camera> clipCamera;

private:
    void build();
    void buildStage();
    void animateStage(double clipTime);
    void showCard(bool shown);

    tf::Ref<tf::GameObject> stage_;
    tf::Ref<tf::GameObject> hero_;
    tf::Ref<tf::GameObject> rival_;
    tf::Ref<tf::GameObject> heroTurret_;
    tf::Ref<tf::Text> countdown_;
    tf::Ref<tf::Text> headline_;
    tf::Ref<tf::GameObject> skip_;
    tf::Ref<tf::GameObject> close_;
    std::vector<tf::Ref<tf::Canvas>> hiddenCanvases_;
    std::vector<tf::Ref<tf::Camera>> hiddenCameras_;
    bool shown_ = false;
    float heldTimeScale_ = 1;
};

} // namespace game
