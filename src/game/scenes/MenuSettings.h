#pragma once

#include <string>

namespace tf {
class GameObject;
class Image;
class Slider;
} // namespace tf

namespace game::menu {

// The settings panel's card: a title over columns of rows, one per setting, the card growing
// with its tallest column. Rows fill the current column; nextColumn() moves on to the next.
struct SettingsCard {
    tf::GameObject* card = nullptr;
    int columns = 1;
    int column = 0;
    int rows = 0;    // rows in the current column
    int tallest = 0; // rows in the tallest column
};

SettingsCard settingsCard(tf::GameObject& panel, int columns = 1);
void nextColumn(SettingsCard& card);

// Width of a row's widget area, in canvas units.
float widgetWidth(const SettingsCard& card);

// The next row of the current column: its label on the left; the returned area on the right
// holds the setting's widget (widgetWidth() x 64 canvas units).
tf::GameObject& settingRow(SettingsCard& card, const std::string& name, const std::string& label);

// A 0..1 slider row whose fill image shows the value.
struct SettingSlider {
    tf::Slider* slider = nullptr;
    tf::Image* fill = nullptr;
};
SettingSlider settingSlider(SettingsCard& card, const std::string& name, const std::string& label);

} // namespace game::menu
