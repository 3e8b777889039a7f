#pragma once

#include <string>

namespace tf {
class GameObject;
class Image;
class Slider;
} // namespace tf

namespace game::menu {

// The settings panel's card: a title over a column of rows, one per setting, the card growing
// with each row. Further settings take further rows.
struct SettingsCard {
    tf::GameObject* card = nullptr;
    int rows = 0;
};

SettingsCard settingsCard(tf::GameObject& panel);

// The next row of the card: its label on the left; the returned area on the right holds the
// setting's widget (about 440 x 64 canvas units).
tf::GameObject& settingRow(SettingsCard& card, const std::string& name, const std::string& label);

// A 0..1 slider row whose fill image shows the value.
struct SettingSlider {
    tf::Slider* slider = nullptr;
    tf::Image* fill = nullptr;
};
SettingSlider settingSlider(SettingsCard& card, const std::string& name, const std::string& label);

} // namespace game::menu
