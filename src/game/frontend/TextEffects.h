#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {
class Text;
} // namespace tf

namespace game {

// Types its text out: at start the text of txt is taken as the story and cleared, then put
// back one character at a time, secondsPerCharacter after each. When created it also greets
// the player in playname, if one is given: "HI " followed by the stored "Name".
class TextEffects final : public tf::Component {
public:
    TextEffects() = default;

    static constexpr float secondsPerCharacter = 0.06f;
    static constexpr const char* greeting = "HI ";

    // The text typed out; the Text on this object when none is assigned.
    tf::Ref<tf::Text> txt;
    std::string story;
    tf::Ref<tf::Text> playname;

    void awake() override;
    void start() override;

private:
    tf::Sequence typeOut();
};

} // namespace game
