// The controls screen: the battle's keys and pad buttons on two pages, touch and pad settings
// on a third.
#include <cstddef>
#include <string>
#include <vector>

#include "game/frontend/ControlsScreen.h"
#include "game/frontend/SettingsChoices.h"
#include "game/scenes/MenuBuild.h"
#include "game/scenes/MenuLook.h"
#include "game/settings/ControlBindings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavScope.h"
#include "platform/ui/Text.h"

namespace game::menu {

namespace {

using hud::Place;

// The widths fit together: two columns of 490 and the gap of 20 make 1000, and the left margin of
// 30 set in keysPage leaves another 30 on the right of the 1060 card. Change one and the others
// must follow.
constexpr float kCardWidth = 1060;
constexpr float kCardHeight = 560;
constexpr float kColumnWidth = 490;
constexpr float kColumnGap = 20;
// Within a column, a label of 160, a space of 10, three slots of 102 and two gaps of 6 add up to
// 488, just inside the 490 of kColumnWidth.
constexpr float kLabelWidth = 160;
constexpr float kSlotWidth = 102;
constexpr float kSlotGap = 6;
// The fourth row ends at 126 + 3 * 76 + 64 = 418 from the card's top. The notice line begins at
// 430 and the footer buttons at 476, so a taller pitch or a fifth row would run into them.
constexpr float kTableTop = 126;
constexpr float kRowPitch = 76;
constexpr int kRowsPerColumn = 4;
constexpr int kActionsPerPage = 2 * kRowsPerColumn;
constexpr float kText = 20;
const tf::Color kSlotColour = tf::Color::fromHex(0x3a4756);

// Makes a click run a method of the screen with fixed arguments. Args is deduced from both the
// method and the values, so their types must match exactly: an index of type size_t would not
// compile against a method taking int.
template <class... Args>
void call(tf::Button& b, ControlsScreen& screen, void (ControlsScreen::*op)(Args...), Args... args)
{
    // The method and its arguments are copied into the listener, while the screen is held through
    // a Ref and looked up at each click. A click after the Ref has gone empty does nothing.
    b.onClick.addListener([ref = tf::Ref<ControlsScreen>(screen), op, args...] {
        if (ControlsScreen* s = ref.get()) {
            (s->*op)(args...);
        }
    });
}

void slot(ControlsScreen& screen, tf::GameObject& row, const ControlAction& a, BindingSlot which,
          int column)
{
    // Columns 0, 1 and 2 start at 170, 278 and 386 from the row's left edge. columnHeads repeats
    // this formula, so both must change together.
    const float x = kLabelWidth + 10 + float(column) * (kSlotWidth + kSlotGap);
    tf::Button& b = hud::button(row, std::string(a.action) + "Slot" + std::to_string(column),
                                {{0, 0.5f}, {kSlotWidth, 64}, {x, 0}, {0, 0.5f}}, kSlotColour, "",
                                12);
    // The button is given an empty caption and this separate text, so that there is a reference to
    // store in the slot's entry.
    tf::Text& t = hud::text(b.gameObject(), "Binding", {{0.5f, 0.5f}, {kSlotWidth - 8, 60}}, "-",
                            kText - 1, false);
    // Must be read before the push_back below: the current size is the position the new entry will
    // take. beginCapture gets that position, so entries must not be reordered or removed once
    // their buttons exist.
    const int index = int(screen.slots.size());
    call(b, screen, &ControlsScreen::beginCapture, index);
    screen.slots.push_back({a.action, which, b, b.gameObject().getComponent<tf::Image>(), t});
}

void columnHeads(tf::GameObject& page, float left)
{
    const char* heads[] = {"KEY", "ALT KEY", "PAD"};
    for (int i = 0; i < 3; ++i) {
        // The same sum as in slot, plus the column's left edge, because the heads lie on the page
        // while the slots lie on a row that is already shifted.
        const float x = left + kLabelWidth + 10 + float(i) * (kSlotWidth + kSlotGap);
        hud::text(page, std::string("Head") + heads[i],
                  {{0, 0}, {kSlotWidth, 30}, {x, kTableTop - 36}, {0, 0}}, heads[i], kText);
    }
}

// Builds one page of up to eight actions, starting at index first, and fills the left column from
// top to bottom before the right one.
void keysPage(ControlsScreen& screen, tf::GameObject& card, int first)
{
    // The page number counts from one: first = 8 gives 8 / 8 + 1, so KeysPage2.
    tf::GameObject& page = hud::fill(card,
                                     "KeysPage" + std::to_string(first / kActionsPerPage + 1));
    const std::vector<ControlAction>& actions = ControlBindings::actions();
    for (int c = 0; c < 2; ++c) {
        const float left = 30 + float(c) * (kColumnWidth + kColumnGap);
        columnHeads(page, left);
        for (int r = 0; r < kRowsPerColumn; ++r) {
            // With first = 8, the third row of the right column shows action 8 + 1 * 4 + 2 = 14.
            const std::size_t i = std::size_t(first + c * kRowsPerColumn + r);
            // The last page may be partly filled; the check keeps the index inside the list when
            // the number of actions is no multiple of eight.
            if (i >= actions.size()) {
                break;
            }
            const ControlAction& a = actions[i];
            tf::GameObject& row = hud::node(
                page, std::string(a.action) + "Row",
                {{0, 0}, {kColumnWidth, 64}, {left, kTableTop + float(r) * kRowPitch}, {0, 0}});
            hud::text(row, "Label", {{0, 0.5f}, {kLabelWidth, 60}, {0, 0}, {0, 0.5f}},
                      wrap(a.label, kLabelWidth, kText), kText, false, tf::TextAlign::Left);
            // The order matches the heads KEY, ALT KEY and PAD. As the pages are built in order,
            // action i owns the entries 3 * i to 3 * i + 2 of screen.slots.
            slot(screen, row, a, BindingSlot::Key, 0);
            slot(screen, row, a, BindingSlot::AltKey, 1);
            slot(screen, row, a, BindingSlot::Pad, 2);
        }
    }
    screen.pages.emplace_back(page);
}

// A row of the touch page: its label, and its widget area to the right.
tf::GameObject& touchRow(tf::GameObject& page, const std::string& name, const std::string& label,
                         int index)
{
    // Rows are 84 apart, so row 3 starts at 352 and ends at 416, still above the notice line.
    tf::GameObject& row = hud::node(
        page, name + "Row", {{0.5f, 0}, {760, 64}, {0, 100 + float(index) * 84}, {0.5f, 0}});
    hud::text(row, "Label", {{0, 0.5f}, {360, 60}, {0, 0}, {0, 0.5f}}, label, 24, true,
              tf::TextAlign::Left);
    return hud::node(row, "Widget", {{1, 0.5f}, {300, 64}, {0, 0}, {1, 0.5f}});
}

// [-] value [+]: returns the value's text.
tf::Text& stepper(ControlsScreen& screen, tf::GameObject& area, const std::string& name,
                  void (ControlsScreen::*op)(int))
{
    tf::Button& less = hud::button(area, name + "Less", {{0, 0.5f}, {72, 64}, {0, 0}, {0, 0.5f}},
                                   colour::action, "-", 14);
    tf::Button& more = hud::button(area, name + "More", {{1, 0.5f}, {72, 64}, {0, 0}, {1, 0.5f}},
                                   colour::action, "+", 14);
    // Both buttons share one method and differ only in the sign of the step they pass.
    call(less, screen, op, -1);
    call(more, screen, op, 1);
    return hud::text(area, name + "Value", {{0.5f, 0.5f}, {140, 60}}, "", 26);
}

void touchPage(ControlsScreen& screen, tf::GameObject& card)
{
    tf::GameObject& page = hud::fill(card, "TouchPage");
    tf::GameObject& handed = touchRow(page, "LeftHanded", "LEFT-HANDED HUD", 0);
    // The caption stays empty because the word on the switch changes: the text and the face image
    // are stored on the screen instead.
    tf::Button& sw = hud::button(handed, "LeftHandedSwitch",
                                 {{1, 0.5f}, {140, 64}, {0, 0}, {1, 0.5f}}, colour::quiet, "", 32);
    screen.leftHandedText = hud::text(sw.gameObject(), "Word", {{0.5f, 0.5f}, {140, 64}}, "OFF",
                                      24);
    screen.leftHandedFace = sw.gameObject().getComponent<tf::Image>();
    call(sw, screen, &ControlsScreen::toggleLeftHanded);
    screen.hudScaleText = stepper(screen, touchRow(page, "HudScale", "HUD SIZE", 1), "HudScale",
                                  &ControlsScreen::changeHudScale);
    screen.opacityText = stepper(screen, touchRow(page, "Opacity", "BUTTON OPACITY", 2), "Opacity",
                                 &ControlsScreen::changeOpacity);
    screen.deadZoneText = stepper(screen, touchRow(page, "DeadZone", "PAD STICK DEAD ZONE", 3),
                                  "DeadZone", &ControlsScreen::changeDeadZone);
    screen.pages.emplace_back(page);
}

void footer(ControlsScreen& screen, tf::GameObject& card, SettingsChoices& choices)
{
    tf::Button& back = hud::button(card, "ControlsBack", {{0, 1}, {180, 64}, {30, -20}, {0, 1}},
                                   colour::action, "BACK", 16);
    // Written out rather than made with call, which takes methods of ControlsScreen only: closing
    // belongs to SettingsChoices.
    back.onClick.addListener([ref = tf::Ref<SettingsChoices>(choices)] {
        if (SettingsChoices* c = ref.get()) {
            c->closeControls();
        }
    });
    // The result of getComponent is used unchecked, so the panel must already have its NavScope
    // when footer runs.
    screen.gameObject().getComponent<tf::NavScope>()->back = back;
    tf::Button& previous = hud::button(
        card, "PagePrevious", {{0.5f, 1}, {84, 64}, {-56, -20}, {0.5f, 1}}, colour::quiet, "<", 14);
    tf::Button& next = hud::button(card, "PageNext", {{0.5f, 1}, {84, 64}, {56, -20}, {0.5f, 1}},
                                   colour::quiet, ">", 14);
    call(previous, screen, &ControlsScreen::previousPage);
    call(next, screen, &ControlsScreen::nextPage);
    tf::Button& reset = hud::button(card, "ResetControls", {{1, 1}, {220, 64}, {-30, -20}, {1, 1}},
                                    colour::danger, "DEFAULTS", 16);
    call(reset, screen, &ControlsScreen::resetDefaults);
}

} // namespace

void buildControlsPanel(Build& b, SettingsChoices& choices)
{
    tf::GameObject& panel = hud::fill(b.canvas, "ControlsPanel");
    backdrop(panel);
    panel.addComponent<tf::NavScope>();
    ControlsScreen& screen = panel.addComponent<ControlsScreen>();
    tf::GameObject& card = menu::card(panel, "ControlsCard",
                                      {{0.5f, 0.5f}, {kCardWidth, kCardHeight}});
    hud::text(card, "Title", {{0.5f, 0}, {600, 48}, {0, 14}, {0.5f, 0}}, "CONTROLS", 36);
    screen.pageTitle = hud::text(card, "PageTitle", {{0.5f, 0}, {600, 30}, {0, 58}, {0.5f, 0}}, "",
                                 kText, false);
    // Thirteen actions give two passes, first = 0 and first = 8. touchPage runs after the loop,
    // which makes the touch page the last entry of screen.pages.
    for (int first = 0; first < int(ControlBindings::actions().size()); first += kActionsPerPage) {
        keysPage(screen, card, first);
    }
    touchPage(screen, card);
    screen.notice = hud::text(
        card, "Notice", {{0.5f, 1}, {kCardWidth - 60, 34}, {0, -96}, {0.5f, 1}}, "", kText, false);
    screen.notice->color = tf::Color::fromHex(0xffc966);
    footer(screen, card, choices);
    // The panel starts hidden, and choices receives it so that it can be reached from there.
    panel.setActive(false);
    choices.controlsPanel = panel;
}

} // namespace game::menu
