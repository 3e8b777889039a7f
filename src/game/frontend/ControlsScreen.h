#pragma once

#include <string>
#include <vector>

#include "game/settings/ControlBindings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {
class Button;
class Image;
class Text;
} // namespace tf

namespace game {

// The controls screen, reached from the settings panel: pages of the battle's actions with
// their two keys and pad button, and a page of touch layout and pad settings. Tapping a slot
// (or pressing A or Enter on it) waits for the next key or pad button and binds it at once;
// Escape gives up, Backspace leaves the slot empty, and the wait ends by itself after a few
// seconds. A key or button bound to two actions is kept on both and marked on both slots
// (colour and a "!"), with the clash spelt out under the table. DEFAULTS puts the page back as
// a fresh player has it: every binding on the key pages, the touch layout and dead zone on the
// last page.
class ControlsScreen : public tf::Component {
public:
    ControlsScreen() = default;

    static constexpr float captureSeconds = 8;
    static constexpr int hudScaleStep = 10;
    static constexpr int opacityStep = 10;
    static constexpr int deadZoneStep = 5;

    struct Slot {
        std::string action;
        BindingSlot slot = BindingSlot::Key;
        tf::Ref<tf::Button> button;
        tf::Ref<tf::Image> face;
        tf::Ref<tf::Text> text;
    };
    std::vector<Slot> slots;
    // The pages of keys, then the touch and pad page.
    std::vector<tf::Ref<tf::GameObject>> pages;
    tf::Ref<tf::Text> pageTitle;
    // The clash, or what the waiting slot expects.
    tf::Ref<tf::Text> notice;
    tf::Ref<tf::Text> leftHandedText;
    tf::Ref<tf::Image> leftHandedFace;
    tf::Ref<tf::Text> hudScaleText;
    tf::Ref<tf::Text> opacityText;
    tf::Ref<tf::Text> deadZoneText;

    int page() const { return page_; }
    // The slot waiting for a key or button, -1 when none.
    int capturing() const { return capturing_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

    void showPage(int page);
    void nextPage();
    void previousPage();
    void beginCapture(int slot);
    void resetDefaults();
    void toggleLeftHanded();
    void changeHudScale(int steps);
    void changeOpacity(int steps);
    void changeDeadZone(int steps);

    void refresh();

private:
    void endCapture();
    bool takeKey(const Slot& s);
    bool takePadButton(const Slot& s);

    int page_ = 0;
    int capturing_ = -1;
    long long captureFrame_ = 0;
    float captureLeft_ = 0;
};

} // namespace game
