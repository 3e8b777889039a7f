#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {
class Button;
class Image;
class Text;
} // namespace tf

namespace game {

// The settings panel's rows beyond the two volume sliders: graphics quality and frame-rate
// cap as three-way choices, the battery saver, camera shake and vibration as switches, and
// the way to the controls screen. Every choice is stored and applied at once (GameSettings);
// the rows show what is stored each time the panel opens. The chosen option is marked by an
// underline as well as its colour. While the battery saver is on, the quality and frame-rate
// choices it overrides are greyed out.
class SettingsChoices : public tf::Component {
public:
    SettingsChoices() = default;

    // One option of a three-way choice: its button and the underline shown when chosen.
    struct Option {
        tf::Ref<tf::Button> button;
        tf::Ref<tf::Image> face;
        tf::Ref<tf::GameObject> mark;
    };
    // A switch: its button, face and word ("ON" / "OFF").
    struct Switch {
        tf::Ref<tf::Button> button;
        tf::Ref<tf::Image> face;
        tf::Ref<tf::Text> word;
    };

    std::array<Option, 3> quality;   // low, medium, high
    std::array<Option, 3> frameRate; // 30, 60, no cap
    Switch batterySaver;
    Switch cameraShake;
    Switch vibration;
    tf::Ref<tf::GameObject> settingsPanel;
    tf::Ref<tf::GameObject> controlsPanel;

    // The frame-rate cap of each frameRate option.
    static constexpr std::array<int, 3> frameRates{30, 60, 0};

    void onEnable() override;

    void chooseQuality(int option);
    void chooseFrameRate(int option);
    void toggleBatterySaver();
    void toggleCameraShake();
    void toggleVibration();
    void openControls();
    void closeControls();

    // Shows the stored settings.
    void refresh();
};

} // namespace game
