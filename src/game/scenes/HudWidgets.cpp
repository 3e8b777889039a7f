/*
 * Builds on-screen widgets in code: each helper adds an object under the given parent and returns
 * it, or its main component, for the caller to adjust further. The rectangle comes first, from
 * node at a Place or from fill over the whole parent; image and text put a component on a node,
 * and button, bar and panel are composed from these. Nothing is kept here between calls, so a
 * widget's state lives in the objects built.
 */
#include "game/scenes/HudWidgets.h"

#include <algorithm>
#include <cstddef>

#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavScope.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game::hud {

float labelSize(tf::Vec2 size, const std::string& label)
{
    // Wide bold capitals (M, O, W) run up to 0.8 of the font size each; the word keeps to 80%
    // of the face's width.
    const float fitting = size.x / float(std::max<std::size_t>(label.size(), 1));
    // A 120 by 60 face labelled VIEW gets 18, as 60 * 0.3 is below 120 / 4; a 90 by 90 face
    // labelled AIRSTRIKE gets 10, as 90 / 9 is below 27. An empty label counts as one letter,
    // which avoids a division by zero.
    return std::min(std::min(size.x, size.y) * 0.3f, fitting);
}

tf::GameObject& node(tf::GameObject& parent, const std::string& name, const Place& place)
{
    tf::GameObject& o = parent.addChild(name);
    o.addComponent<tf::RectTransform>().place(place.anchor, place.size, place.position,
                                              place.pivot);
    return o;
}

tf::GameObject& fill(tf::GameObject& parent, const std::string& name)
{
    tf::GameObject& o = parent.addChild(name);
    o.addComponent<tf::RectTransform>().stretch();
    return o;
}

tf::Image& image(tf::GameObject& parent, const std::string& name, const Place& place,
                 tf::Color colour, float cornerRadius)
{
    tf::Image& img = node(parent, name, place).addComponent<tf::Image>();
    img.color = colour;
    img.cornerRadius = cornerRadius;
    return img;
}

tf::Text& text(tf::GameObject& parent, const std::string& name, const Place& place,
               std::string content, float fontSize, bool bold, tf::TextAlign align)
{
    tf::Text& t = node(parent, name, place).addComponent<tf::Text>(std::move(content));
    t.fontSize = fontSize;
    t.bold = bold;
    t.alignment = align;
    t.outline = true;
    return t;
}

tf::Button& button(tf::GameObject& parent, const std::string& name, const Place& place,
                   tf::Color colour, const std::string& label, float cornerRadius)
{
    tf::Image& face = image(parent, name, place, colour, cornerRadius);
    tf::GameObject& o = face.gameObject();
    tf::Button& b = o.addComponent<tf::Button>();
    // The label's rectangle is as large as the face and centred on it, so the font size worked out
    // from the face holds for the text too. An empty label makes no Text at all.
    if (!label.empty()) {
        tf::Text& t = text(o, "Label", {{0.5f, 0.5f}, place.size}, label,
                           labelSize(place.size, label));
        t.color = tf::Color{1, 1, 1, 1};
    }
    return b;
}

tf::Slider& bar(tf::GameObject& parent, const std::string& name, const Place& place,
                tf::Color fillColour, float max)
{
    // A corner radius of half the height rounds the ends into half circles; the fill uses the same
    // radius to match the track.
    tf::Image& track = image(parent, name, place, tf::Color{0.1f, 0.12f, 0.15f, 0.8f},
                             place.size.y / 2);
    tf::GameObject& o = track.gameObject();
    tf::GameObject& f = fill(o, "Fill");
    tf::Image& fillImage = f.addComponent<tf::Image>();
    fillImage.color = fillColour;
    fillImage.cornerRadius = place.size.y / 2;
    fillImage.raycastTarget = false;
    tf::Slider& slider = o.addComponent<tf::Slider>();
    slider.setFillRect(f.getComponent<tf::RectTransform>().get());
    slider.setRange(0, max);
    // The bar starts full, without telling listeners; the range is set first so that max already
    // lies within it.
    slider.setValueWithoutNotify(max);
    // The bar is a display: touches on it go through to what lies under it.
    track.raycastTarget = false;
    return slider;
}

tf::GameObject& panel(tf::GameObject& parent, const std::string& name, const std::string& title,
                      tf::Vec2 cardSize, tf::GameObject** card)
{
    tf::GameObject& backdrop = fill(parent, name);
    backdrop.addComponent<tf::Image>().color = tf::Color{0, 0, 0, 0.55f};
    // A pad or the arrow keys move between the card's buttons while it is open.
    backdrop.addComponent<tf::NavScope>();
    tf::Image& face = image(backdrop, "Card", {{0.5f, 0.5f}, cardSize},
                            tf::Color::fromHex(0x26303b), 24);
    face.gameObject().addComponent<tf::Tween>(tf::TweenKind::ScaleIn, 0.25f).scaleFrom = 0.85f;
    // Being 40 units narrower than the card, the title keeps 20 units clear on either side.
    text(face.gameObject(), "Title", {{0.5f, 0}, {cardSize.x - 40, 60}, {0, 24}, {0.5f, 0}}, title,
         40);
    if (card) {
        *card = &face.gameObject();
    }
    // The card and title are under the backdrop, so this one switch hides them all, and activating
    // the returned object shows them.
    backdrop.setActive(false);
    return backdrop;
}

} // namespace game::hud
