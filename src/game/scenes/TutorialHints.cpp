#include "game/scenes/TutorialHints.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "game/controls/TouchLayout.h"
#include "game/scenes/HudWidgets.h"
#include "game/settings/GameSettings.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using hud::Place;

const tf::Color kBand{0.05f, 0.07f, 0.1f, 0.78f};
const tf::Color kAccent = tf::Color::fromHex(0xffd54a);
const tf::Vec2 kBottomLeft{0, 1};
const tf::Vec2 kBottomRight{1, 1};
const tf::Vec2 kTop{0.5f, 0};
const tf::Vec2 kTopRight{1, 0};
const tf::Vec2 kRight{1, 0.5f};
constexpr float kHintFont = 26;
constexpr float kBannerFont = 34;

// Where each hint stands and how it points, after the HUD's right-handed layout of its control;
// the hints of the thumb controls stand among them (TouchControls), so they grow with the HUD.
struct HintLayout {
    const char* field;
    Place place;
    float fontSize;
    // The pointer glyph and where it sits in the hint (none for the banners).
    const char* pointer;
    Place pointerPlace;
    bool byThumbControls = true;
};

const char* const kDown = "\u25BC";
const char* const kRightward = "\u25B6";
const char* const kLeftward = "\u25C0";
const Place kPointDown{{0.5f, 1}, {40, 40}, {0, 30}, {0.5f, 0.5f}};
const Place kPointRight{{1, 0.5f}, {40, 40}, {26, 0}, {0.5f, 0.5f}};

const HintLayout kLayouts[] = {
    // Above the stick, bottom left; the hand's clip runs over the stick itself.
    {"joystickAnim", {kBottomLeft, {440, 64}, {24, -278}, kBottomLeft}, kHintFont, nullptr, {}},
    // In the turret drag area, clear of the map and of the buttons.
    {"turrentAnim", {kTopRight, {520, 64}, {-260, 180}, kTopRight}, kHintFont, nullptr, {}, false},
    // Left of the flame button, pointing at it.
    {"fireThrowerDemo",
     {kBottomRight, {440, 64}, {-360, -90}, {1, 0.5f}},
     kHintFont,
     kRightward,
     kPointRight},
    // Over the reset and zoom buttons of the row above fire, pointing down at them from just
    // above: lower, the pointer sat over the button's label.
    {"resetturrentAnim",
     {kBottomRight, {420, 64}, {-348, -356}, {0.5f, 1}},
     kHintFont,
     kDown,
     kPointDown},
    {"zoomDemo", {kBottomRight, {420, 64}, {-216, -356}, {0.5f, 1}}, kHintFont, kDown, kPointDown},
    // Left of the airstrike button, pointing at it.
    {"airstrikeHand",
     {kBottomRight, {360, 64}, {-490, -88}, {1, 0.5f}},
     kHintFont,
     kRightward,
     kPointRight},
    // The demos' banners, top middle, under the wave counts.
    {"airstrikePickedTxt", {kTop, {820, 76}, {0, 205}, kTop}, kBannerFont, nullptr, {}, false},
    {"truckDemoTxt", {kTop, {820, 76}, {0, 205}, kTop}, kBannerFont, nullptr, {}, false},
    {"oiltankerDemoTxt", {kTop, {820, 76}, {0, 205}, kTop}, kBannerFont, nullptr, {}, false},
};

const HintLayout* layoutOf(const std::string& field)
{
    for (const HintLayout& l : kLayouts) {
        if (field == l.field) {
            return &l;
        }
    }
    return nullptr;
}

tf::Image& quietImage(tf::GameObject& parent, const std::string& name, const Place& place,
                      tf::Color colour, float radius)
{
    tf::Image& img = hud::image(parent, name, place, colour, radius);
    img.raycastTarget = false;
    return img;
}

// A pulse that keeps the eye on the pointer.
void pulse(tf::GameObject& o)
{
    tf::Tween& t = o.addComponent<tf::Tween>(tf::TweenKind::Pulse, 0.9f);
    t.pulseScale = 1.25f;
    t.ignoreTimeScale = false;
}

// A fingertip that pushes the stick left and lets it spring back, over and over.
void addStickHand(tf::GameObject& hint, bool leftHanded)
{
    // The stick's middle from the hint's bottom left corner: the stick is 220 across at
    // (40, -40) from the screen's, the hint's corner at (24, -278).
    // Mirrored with the stick for the left hand, from the hint's bottom right corner.
    const tf::Vec2 stickMiddle{leftHanded ? -(150 - 24) : 150 - 24, 278 - 150};
    tf::GameObject& hand = hud::node(
        hint, "Hand", {{leftHanded ? 1.0f : 0.0f, 1}, {64, 64}, stickMiddle, {0.5f, 0.5f}});
    tf::Image& tip = hand.addComponent<tf::Image>();
    tip.color = tf::Color{1, 1, 1, 0.85f};
    tip.cornerRadius = 32;
    tip.raycastTarget = false;
    quietImage(hand, "Ring", {{0.5f, 0.5f}, {40, 40}}, kAccent, 20);
    auto clip = std::make_shared<tf::AnimationClip>("joystickLeftAnim", tf::WrapMode::Loop);
    const auto slide = [x = stickMiddle.x](tf::GameObject& o, const tf::Vec4& v) {
        o.getComponent<tf::RectTransform>()->anchoredPosition.x = x + v.x;
    };
    clip->custom("Hand", 0, 0, slide)
        .custom("Hand", 0.25f, 0, slide)
        .custom("Hand", 0.8f, -72, slide)
        .custom("Hand", 1.1f, -72, slide)
        .custom("Hand", 1.4f, 0, slide);
    tf::Animation& anim = hint.addComponent<tf::Animation>();
    anim.addClip(clip);
}

// A fingertip dragging across the turret area.
void addDragHand(tf::GameObject& hint)
{
    tf::GameObject& hand = hud::node(hint, "Hand", {{0.5f, 1}, {60, 60}, {0, 60}, {0.5f, 0.5f}});
    tf::Image& tip = hand.addComponent<tf::Image>();
    tip.color = tf::Color{1, 1, 1, 0.85f};
    tip.cornerRadius = 30;
    tip.raycastTarget = false;
    auto clip = std::make_shared<tf::AnimationClip>("turretDrag", tf::WrapMode::Loop);
    const auto slide = [](tf::GameObject& o, const tf::Vec4& v) {
        o.getComponent<tf::RectTransform>()->anchoredPosition.x = v.x;
    };
    clip->custom("Hand", 0, -150, slide).custom("Hand", 1.2f, 150, slide);
    clip->custom("Hand", 1.6f, 150, slide).custom("Hand", 2.0f, -150, slide);
    tf::Animation& anim = hint.addComponent<tf::Animation>();
    anim.addClip(clip);
    anim.playAutomatically = true;
}

// The words broken into lines that fit width at fontSize (bold DejaVu runs up to 0.64 of the
// size per character), and the number of lines.
std::pair<std::string, int> wrapped(const std::string& words, float width, float fontSize)
{
    const auto perLine = std::max<std::size_t>(8, std::size_t(width / (0.64f * fontSize)));
    std::string out;
    std::size_t lineStart = 0;
    int lines = 1;
    std::size_t i = 0;
    while (i < words.size()) {
        std::size_t end = words.find(' ', i);
        if (end == std::string::npos) {
            end = words.size();
        }
        if (i > 0 && out.size() - lineStart + (end - i) + 1 > perLine) {
            out += '\n';
            lineStart = out.size();
            ++lines;
        } else if (i > 0) {
            out += ' ';
        }
        out.append(words, i, end - i);
        i = end + 1;
    }
    return {out, lines};
}

tf::GameObject& buildHint(tf::GameObject& group, const HintLayout& layout, const std::string& words,
                          bool leftHanded)
{
    // A long hint takes more lines rather than smaller letters; the band grows to hold them.
    const auto [lines, count] = wrapped(words, layout.place.size.x - 32, layout.fontSize);
    Place place = layout.place;
    place.size.y += float(count - 1) * layout.fontSize * 1.2f;
    tf::GameObject& hint = hud::node(group, layout.field, place);
    quietImage(hint, "Band", {{0.5f, 0.5f}, place.size}, kBand, 16);
    tf::Text& text = hud::text(hint, "Words", {{0.5f, 0.5f}, place.size - tf::Vec2(24, 8)}, lines,
                               layout.fontSize);
    text.color = tf::Color{1, 1, 1, 1};
    if (layout.pointer) {
        const bool flip = leftHanded && layout.pointer == kRightward;
        tf::Text& arrow = hud::text(hint, "Pointer", layout.pointerPlace,
                                    flip ? kLeftward : layout.pointer, 34);
        arrow.color = kAccent;
        pulse(arrow.gameObject());
        if (leftHanded) {
            TouchLayout::mirror(*arrow.gameObject().getComponent<tf::RectTransform>());
        }
    }
    if (leftHanded) {
        TouchLayout::mirror(*hint.getComponent<tf::RectTransform>());
    }
    tf::Tween& appear = hint.addComponent<tf::Tween>(tf::TweenKind::ScaleIn, 0.3f);
    appear.scaleFrom = 0.6f;
    if (std::string(layout.field) == "joystickAnim") {
        addStickHand(hint, leftHanded);
    } else if (std::string(layout.field) == "turrentAnim") {
        addDragHand(hint);
    }
    hint.setActive(false);
    return hint;
}

} // namespace

LessonHints buildLessonHints(tf::GameObject& hudRoot, int level,
                             const std::map<std::string, std::string>& words)
{
    LessonHints out;
    if (words.empty()) {
        return out;
    }
    char name[24];
    std::snprintf(name, sizeof name, "Lessons%02d", level);
    tf::GameObject& group = hud::fill(hudRoot, name);
    // The thumb controls' hints grow and mirror with them.
    tf::GameObject* controls = nullptr;
    for (const auto& child : hudRoot.children()) {
        if (child->name() == "TouchControls") {
            controls = child.get();
        }
    }
    tf::GameObject& byControls = controls ? hud::fill(*controls, name) : group;
    const bool leftHanded = GameSettings::values().leftHanded;
    for (const auto& [field, text] : words) {
        if (const HintLayout* layout = layoutOf(field)) {
            out.emplace(field, buildHint(layout->byThumbControls ? byControls : group, *layout,
                                         text, leftHanded));
        }
    }
    return out;
}

tf::GameObject& buildTurretAreaOutline(tf::GameObject& hudRoot)
{
    // The turret area's own place: top right, 560 x 330 at (-100, 130).
    tf::Image& outline = quietImage(hudRoot, "TurretAreaBg",
                                    {kTopRight, {560, 330}, {-100, 130}, kTopRight},
                                    tf::Color{1, 0.84f, 0.29f, 0.16f}, 24);
    if (GameSettings::values().leftHanded) {
        TouchLayout::mirror(*outline.gameObject().getComponent<tf::RectTransform>());
    }
    outline.gameObject().setActive(false);
    return outline.gameObject();
}

} // namespace game
