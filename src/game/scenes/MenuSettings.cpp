/*
 * Lays out a settings card as one or more columns of labelled rows. SettingsCard is the cursor the
 * functions share: settingsCard starts it, settingRow places a row at the current column and grows
 * the card, and nextColumn moves on. Nothing moves back to an earlier column, so each must be
 * filled before the next. settingSlider builds on settingRow, filling the widget area it returns.
 */
#include "game/scenes/MenuSettings.h"

#include "game/scenes/HudWidgets.h"
#include "game/scenes/MenuLook.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace game::menu {

namespace {

// One column of rows: a label and a widget area. Two columns fit the narrowest (4:3) canvas.
constexpr float kColumnWidth = 700;
constexpr float kTwoColumnWidth = 480;
constexpr float kColumnGap = 40;
constexpr float kHeader = 96;
constexpr float kRowHeight = 84;
constexpr float kFooter = 20;
constexpr float kLabelWidth = 190;

float columnWidth(const SettingsCard& card)
{
    return card.columns > 1 ? kTwoColumnWidth : kColumnWidth;
}

// The 60 is a margin of 30 on each side, matching the left offset in settingRow. Two columns give
// 2 * 480 + 40 + 60 = 1060, one gives 760.
float cardWidth(const SettingsCard& card)
{
    const float n = float(card.columns);
    return n * columnWidth(card) + (n - 1) * kColumnGap + 60;
}

} // namespace

SettingsCard settingsCard(tf::GameObject& panel, int columns)
{
    SettingsCard out;
    out.columns = columns < 1 ? 1 : columns;
    const float width = cardWidth(out);
    // Starts with room for only the header and footer, 116 high; settingRow adds the rest.
    tf::Image& face = hud::image(panel, "SettingsCard", {{0.5f, 0.45f}, {width, kHeader + kFooter}},
                                 colour::card, 22);
    face.gameObject().addComponent<tf::Tween>(tf::TweenKind::ScaleIn, 0.25f).scaleFrom = 0.85f;
    hud::text(face.gameObject(), "Title", {{0.5f, 0}, {width - 40, 60}, {0, 24}, {0.5f, 0}},
              "SETTINGS", 40);
    out.card = &face.gameObject();
    return out;
}

void nextColumn(SettingsCard& card)
{
    // In the last column this does nothing, so later rows carry on below the existing ones.
    // tallest is kept, as it belongs to the whole card.
    if (card.column + 1 < card.columns) {
        ++card.column;
        card.rows = 0;
    }
}

float widgetWidth(const SettingsCard& card)
{
    // The 20 is the gap between label and widget: 270 remain in a two-column card, 490 in a single
    // column.
    return columnWidth(card) - kLabelWidth - 20;
}

tf::GameObject& settingRow(SettingsCard& card, const std::string& name, const std::string& label)
{
    // Taken before rows is raised, so the first row starts at 96 and the second at 180.
    const float top = kHeader + kRowHeight * float(card.rows);
    ++card.rows;
    // Grows only when this column passes the tallest so far; two rows make 96 + 168 + 20 = 284,
    // and a shorter second column leaves that as it is.
    if (card.rows > card.tallest) {
        card.tallest = card.rows;
        card.card->getComponent<tf::RectTransform>()->sizeDelta.y = kHeader +
                                                                    kRowHeight *
                                                                        float(card.tallest) +
                                                                    kFooter;
    }
    const float width = columnWidth(card);
    // With two columns the second starts at 30 + 520 = 550 and ends at 1030, 30 short of the
    // card's edge.
    const float left = 30 + float(card.column) * (width + kColumnGap);
    tf::GameObject& row = hud::node(*card.card, name + "Row",
                                    {{0, 0}, {width, kRowHeight}, {left, top}, {0, 0}});
    hud::text(row, "Label", {{0, 0.5f}, {kLabelWidth, 56}, {0, 0}, {0, 0.5f}}, label, 22, true,
              tf::TextAlign::Left);
    return hud::node(row, "Widget", {{1, 0.5f}, {widgetWidth(card), 64}, {0, 0}, {1, 0.5f}});
}

SettingSlider settingSlider(SettingsCard& card, const std::string& name, const std::string& label)
{
    tf::GameObject& area = settingRow(card, name, label);
    const float width = widgetWidth(card) - 20;
    tf::Image& track = hud::image(area, name + "Slider", {{0.5f, 0.5f}, {width, 28}}, colour::track,
                                  14);
    tf::GameObject& fillObject = hud::fill(track.gameObject(), "Fill");
    tf::Image& fill = fillObject.addComponent<tf::Image>();
    fill.color = colour::play;
    fill.cornerRadius = 14;
    // The fill spans the whole track and is cut horizontally, so its amount shows the value. The
    // slider is given only the handle; keeping the fill in step is left to the caller.
    fill.fillMethod = tf::FillMethod::Horizontal;
    fill.raycastTarget = false;
    // The handle is as big as a thumb; the track's taller touch area is the slider itself.
    tf::GameObject& handleArea = hud::fill(track.gameObject(), "HandleArea");
    // The slider stretches the handle over the track's height: 28 + 20 makes it 48 tall.
    tf::GameObject& handle = hud::node(handleArea, "Handle", {{0, 0.5f}, {48, 20}});
    tf::Image& knob = handle.addComponent<tf::Image>();
    knob.color = tf::Color{0.95f, 0.96f, 0.97f, 1};
    knob.cornerRadius = 24;
    knob.raycastTarget = false;
    tf::Slider& slider = track.gameObject().addComponent<tf::Slider>();
    slider.setRange(0, 1);
    slider.setHandleRect(handle.getComponent<tf::RectTransform>().get());
    // Touches anywhere over the row's height reach the slider.
    tf::Image& reach = hud::image(track.gameObject(), "TouchArea", {{0.5f, 0.5f}, {width + 40, 72}},
                                  tf::Color{0, 0, 0, 0});
    (void)reach;
    // Plain pointers to components the scene owns, valid only while the row exists.
    return {&slider, &fill};
}

} // namespace game::menu
