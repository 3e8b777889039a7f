/*
 * Shows the store's save-failure text in a banner on a canvas that outlives scene changes.
 * install() builds the object with its banner hidden, and awake() records the instance that later
 * install() calls return. update() polls the store, shows the text it gets and schedules hide().
 */
#include "game/frontend/SaveFailureNotice.h"

#include "game/scenes/HudWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
// Above the HUD and the panels of every scene.
constexpr int kNoticeSortOrder = 100;
} // namespace

SaveFailureNotice& SaveFailureNotice::install()
{
    if (SaveFailureNotice* existing = instance.get()) {
        return *existing;
    }
    tf::GameObject& root = tf::createObject("SaveFailureNotice");
    root.addComponent<tf::Canvas>().sortOrder = kNoticeSortOrder;
    tf::Image& back = hud::image(root, "Banner", {{0.5f, 0.0f}, {760, 56}, {0, 96}},
                                 tf::Color{0.1f, 0.05f, 0.05f, 0.85f}, 12);
    // Keeps the banner from catching presses meant for controls beneath it.
    back.raycastTarget = false;
    tf::Text& text = hud::text(back.gameObject(), "Message", {{0.5f, 0.5f}, {740, 50}, {0, 0}}, "",
                               24);
    text.color = tf::Color::fromHex(0xffb74d);
    back.gameObject().setActive(false);
    // The component sits on the root, not on the banner: the banner is switched off between
    // notices, and update() has to go on polling.
    SaveFailureNotice& notice = root.addComponent<SaveFailureNotice>();
    notice.banner = back.gameObject();
    notice.message = text;
    tf::dontDestroyOnLoad(root);
    return notice;
}

void SaveFailureNotice::awake()
{
    instance = tf::Ref<SaveFailureNotice>(this);
}

void SaveFailureNotice::update()
{
    // Polled: the store is below the game and reports to nobody.
    if (std::optional<std::string> text = tf::Prefs::current().takeSaveFailureNotice()) {
        message->text = *text;
        banner->setActive(true);
        // Gives a newer notice its full time. With notices at 0 s and 3 s the banner goes at 8 s;
        // the first hide() would otherwise take it down at 5 s.
        cancelInvoke(&SaveFailureNotice::hide);
        invoke(&SaveFailureNotice::hide, shownFor);
    }
}

void SaveFailureNotice::hide()
{
    banner->setActive(false);
}

} // namespace game
