// The settings panel's rows beyond the two volume sliders.
#include <array>
#include <cstddef>
#include <string>

#include "game/frontend/SettingsChoices.h"
#include "game/scenes/MenuBuild.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/MenuSettings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game::menu {

namespace {

using ChoiceOp = void (SettingsChoices::*)(int);
using SwitchOp = void (SettingsChoices::*)();
// Space between neighbouring options, in canvas units. A row of three has two such gaps, which is
// why threeWay() takes off twice this before dividing the width.
constexpr float kGap = 8;

// Three options side by side across the row's widget area.
std::array<SettingsChoices::Option, 3> threeWay(SettingsCard& card, SettingsChoices& choices,
                                                const std::string& name, const std::string& label,
                                                const std::array<const char*, 3>& words,
                                                ChoiceOp op)
{
    tf::GameObject& area = settingRow(card, name, label);
    // The three buttons and two gaps fill the area exactly: with 400 units, each button is (400 -
    // 16) / 3 = 128 wide, they start at 0, 136 and 272, and the last one ends at 400.
    const float width = (widgetWidth(card) - 2 * kGap) / 3;
    std::array<SettingsChoices::Option, 3> out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const float x = float(i) * (width + kGap);
        tf::Button& b = hud::button(area, name + words[i],
                                    {{0, 0.5f}, {width, 64}, {x, 0}, {0, 0.5f}}, colour::quiet,
                                    words[i], 14);
        // The listener outlives this call, so it holds a tf::Ref and asks for the component at
        // press time; once the component is gone, a press does nothing. The index is captured by
        // value, so each button hands op its own 0, 1 or 2, and the order of words must match what
        // op expects.
        b.onClick.addListener([ref = tf::Ref<SettingsChoices>(choices), op, i] {
            if (SettingsChoices* c = ref.get()) {
                (c->*op)(int(i));
            }
        });
        // The chosen option's underline: its mark besides its colour.
        tf::Image& mark = hud::image(b.gameObject(), "Chosen",
                                     {{0.5f, 1}, {width - 24, 5}, {0, -7}, {0.5f, 1}},
                                     tf::Color{1, 1, 1, 0.95f}, 2);
        // The underline lies on top of the button, so it must let touches through to it.
        mark.raycastTarget = false;
        out[i] = {b, b.gameObject().getComponent<tf::Image>(), mark.gameObject()};
    }
    return out;
}

// Works like threeWay(), but with one button whose op takes no argument. The word starts as "OFF"
// whatever the stored setting is, and it goes back in the Switch together with the button's image
// so that both can be updated later.
SettingsChoices::Switch onOff(SettingsCard& card, SettingsChoices& choices, const std::string& name,
                              const std::string& label, SwitchOp op)
{
    tf::GameObject& area = settingRow(card, name, label);
    tf::Button& b = hud::button(area, name + "Switch", {{1, 0.5f}, {140, 64}, {0, 0}, {1, 0.5f}},
                                colour::quiet, "", 32);
    tf::Text& word = hud::text(b.gameObject(), "Word", {{0.5f, 0.5f}, {140, 64}}, "OFF", 24);
    b.onClick.addListener([ref = tf::Ref<SettingsChoices>(choices), op] {
        if (SettingsChoices* c = ref.get()) {
            (c->*op)();
        }
    });
    return {b, b.gameObject().getComponent<tf::Image>(), word};
}

} // namespace

// Rows land in the order of the calls here, because each settingRow() takes the next free row of
// the current column. Moving a call moves its row on screen, and moving it across nextColumn()
// changes its column.
SettingsChoices& settingChoices(Build& b, SettingsCard& card, tf::GameObject& panel)
{
    SettingsChoices& c = panel.addComponent<SettingsChoices>();
    c.settingsPanel = panel;
    c.quality = threeWay(card, c, "Quality", "GRAPHICS", {"LOW", "MID", "HIGH"},
                         &SettingsChoices::chooseQuality);
    c.frameRate = threeWay(card, c, "FrameRate", "FRAME RATE", {"30", "60", "MAX"},
                           &SettingsChoices::chooseFrameRate);
    nextColumn(card);
    c.batterySaver = onOff(card, c, "BatterySaver", "BATTERY SAVER",
                           &SettingsChoices::toggleBatterySaver);
    c.cameraShake = onOff(card, c, "CameraShake", "CAMERA SHAKE",
                          &SettingsChoices::toggleCameraShake);
    c.vibration = onOff(card, c, "Vibration", "VIBRATION", &SettingsChoices::toggleVibration);
    tf::GameObject& area = settingRow(card, "Controls", "CONTROLS");
    // Spans the whole widget area, unlike the 140-unit switches above it, and is anchored to the
    // same right edge.
    tf::Button& open = hud::button(area, "ControlsButton",
                                   {{1, 0.5f}, {widgetWidth(card), 64}, {0, 0}, {1, 0.5f}},
                                   colour::action, "CHANGE", 16);
    open.onClick.addListener([ref = tf::Ref<SettingsChoices>(c)] {
        if (SettingsChoices* s = ref.get()) {
            s->openControls();
        }
    });
    (void)b;
    return c;
}

} // namespace game::menu
