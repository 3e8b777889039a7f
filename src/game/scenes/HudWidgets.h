#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Button.h"

namespace tf {
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace tf

namespace game::hud {

// A rect at pos (of its pivot) from an anchor of the parent, in canvas units.
struct Place {
    tf::Vec2 anchor{0.5f, 0.5f};
    tf::Vec2 size{100, 100};
    tf::Vec2 position{0, 0};
    tf::Vec2 pivot{0.5f, 0.5f};
};

// An object with a RectTransform at the given place.
tf::GameObject& node(tf::GameObject& parent, const std::string& name, const Place& place);
// An object stretched over its parent.
tf::GameObject& fill(tf::GameObject& parent, const std::string& name);
tf::Image& image(tf::GameObject& parent, const std::string& name, const Place& place,
                 tf::Color colour, float cornerRadius = 0);
tf::Text& text(tf::GameObject& parent, const std::string& name, const Place& place,
               std::string content, float fontSize, bool bold = true,
               tf::TextAlign align = tf::TextAlign::Center);
// The label font size for a button face: a third of its height, smaller when the word would
// not fit its width.
float labelSize(tf::Vec2 size, const std::string& label);
// A round or rounded button with a label (the icon text); its object is named name.
tf::Button& button(tf::GameObject& parent, const std::string& name, const Place& place,
                   tf::Color colour, const std::string& label, float cornerRadius);
// A non-interactive bar: track, fill and range 0..max.
tf::Slider& bar(tf::GameObject& parent, const std::string& name, const Place& place,
                tf::Color fillColour, float max);
// A centred card over a dimmed full-screen backdrop, inactive; returns the backdrop object,
// which carries the NavScope that pads and keys navigate the card's buttons by.
tf::GameObject& panel(tf::GameObject& parent, const std::string& name, const std::string& title,
                      tf::Vec2 cardSize, tf::GameObject** card = nullptr);

// Button events that call an operation of a component while it exists.
template <class C> void onClick(tf::Button& b, C& target, void (C::*op)())
{
    b.onClick.addListener([ref = tf::Ref<C>(&target), op] {
        if (C* t = ref.get()) {
            (t->*op)();
        }
    });
}
template <class C> void onPress(tf::Button& b, C& target, void (C::*op)())
{
    b.onPress.addListener([ref = tf::Ref<C>(&target), op] {
        if (C* t = ref.get()) {
            (t->*op)();
        }
    });
}
template <class C> void onRelease(tf::Button& b, C& target, void (C::*op)())
{
    b.onRelease.addListener([ref = tf::Ref<C>(&target), op] {
        if (C* t = ref.get()) {
            (t->*op)();
        }
    });
}

} // namespace game::hud
