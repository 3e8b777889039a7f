/*
 * Builds a hidden card of key lines once, in awake, and afterwards only switches it on and off.
 * The text is fixed when the card is built, so keys bound later do not show up in it. Each update
 * checks the help action and flips the panel's active state, which is also the only record of
 * whether the card is visible.
 */
#include "platform/kits/KitHelpOverlay.h"

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/kits/KitKeyMap.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tf {

void KitHelpOverlay::awake()
{
    // Comes before the lines are read, or actions without a binding would be listed with a dash
    // for their keys.
    KitKeyMap::install();
    std::vector<std::string> lines = KitKeyMap::helpLines();
    // The list is read only here, so the game has to fill moreActions before awake runs.
    for (const auto& [action, what] : moreActions) {
        lines.push_back(KitKeyMap::helpLine(action, what));
    }
    constexpr float lineH = 34;
    // 80 units for title and margins plus 34 a line: the kit's own 9 lines make 386.
    const float h = 80 + lineH * static_cast<float>(lines.size());

    GameObject& panel = gameObject().addChild("HelpPanel");
    panel.addComponent<RectTransform>().place(Vec2(0.5f), Vec2(560, h));
    Image& card = panel.addComponent<Image>();
    card.color = Color{0.05f, 0.07f, 0.09f, 0.85f};
    card.cornerRadius = 18;
    card.raycastTarget = false;

    GameObject& title = panel.addChild("Title");
    title.addComponent<RectTransform>().place(Vec2(0.5f, 0), Vec2(520, 50), Vec2(0, 34));
    Text& t = title.addComponent<Text>("Controls (F1)");
    t.fontSize = 30;
    t.bold = true;
    t.alignment = TextAlign::Center;

    float y = 78;
    for (const std::string& line : lines) {
        GameObject& row = panel.addChild("Line");
        row.addComponent<RectTransform>().place(Vec2(0.5f, 0), Vec2(500, lineH), Vec2(0, y));
        Text& text = row.addComponent<Text>(line);
        text.fontSize = 22;
        y += lineH;
    }
    // Only the child panel is switched off; this component's own object stays active, so its
    // update can still see the key.
    panel.setActive(false);
    panel_ = Ref<GameObject>(panel);
}

bool KitHelpOverlay::visible() const
{
    const GameObject* p = panel_.get();
    return p && p->activeSelf();
}

void KitHelpOverlay::setVisible(bool on)
{
    if (GameObject* p = panel_.get()) {
        p->setActive(on);
    }
}

void KitHelpOverlay::update()
{
    if (Input::getActionDown(KitKeyMap::help)) {
        toggle();
    }
}

} // namespace tf
