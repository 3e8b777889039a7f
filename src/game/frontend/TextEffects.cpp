/*
 * Greets the player and types a text out. awake() settles which Text is used, start() moves its
 * content into story, and the typeOut() sequence appends it again piece by piece.
 */
#include "game/frontend/TextEffects.h"

#include <cstddef>

#include "game/state/GameState.h"
#include "platform/core/EngineLog.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Bytes of the UTF-8 character that starts at text[i], so a character is never split.
std::size_t characterLength(const std::string& text, std::size_t i)
{
    std::size_t n = 1;
    // Bytes of the form 10xxxxxx continue a character, so the two bytes C3 A9 give 2. The size
    // check ends the count at the end of the text.
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) {
        ++n;
    }
    return n;
}

} // namespace

void TextEffects::awake()
{
    if (!txt) {
        txt = getComponent<tf::Text>();
    }
    if (tf::Text* name = playname.get()) {
        name->text = greeting + GameState::name();
    }
}

void TextEffects::start()
{
    tf::guarded([&] {
        story = txt->text;
        txt->text.clear();
        startSequence(typeOut());
    });
}

tf::Sequence TextEffects::typeOut()
{
    for (std::size_t i = 0; i < story.size();) {
        const std::size_t n = characterLength(story, i);
        txt->text += story.substr(i, n);
        i += n;
        co_await tf::seconds(secondsPerCharacter);
    }
}

} // namespace game
