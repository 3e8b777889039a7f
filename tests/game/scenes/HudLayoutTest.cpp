#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "game/services/ScreenshotShare.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

namespace game::test {
namespace {

struct ScreenCase {
    const char* what;
    int width;
    int height;
};

const ScreenCase screens[] = {
    {"16:9", 1280, 720},
    {"20:9 phone", 2400, 1080},
    {"20:9 small phone", 1600, 720},
    {"4:3 tablet", 960, 720},
};

struct Shown {
    std::string name;
    tf::Rect2D rect; // pixels
    bool button;
    float minSide; // canvas units
};

bool overlap(const tf::Rect2D& a, const tf::Rect2D& b)
{
    return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f &&
           b.y < a.y + a.h - 0.5f;
}

// Where an element lands on a screen of that size, in its pixels.
tf::Rect2D rectOn(const tf::GameObject& o, const tf::Vec2& screen)
{
    tf::UiFrame f;
    tf::UiLayout::frameOf(o, screen, f);
    return f.screenRect();
}

// A battle panel's card, the part its buttons and texts sit on.
const tf::GameObject* cardOf(const tf::GameObject& panel)
{
    const tf::GameObject* card = nullptr;
    for (const auto& child : panel.children()) {
        card = child->name() == "Card" ? child.get() : card;
    }
    return card;
}

class HudLayoutTest : public GamePlaySceneFixture {
protected:
    // The HUD's top-level controls and readouts as drawn (the invisible turret drag area
    // and the ring drawn around the fire button are not widgets of their own).
    std::vector<Shown> shown(int width, int height)
    {
        tf::Screen::setSize(width, height);
        frames(2, 0.02f);
        std::vector<Shown> out;
        // The thumb controls sit in a holder of their own, laid out with the rest.
        std::vector<const tf::GameObject*> items;
        for (const char* holder : {"GameplayHUD", "TouchControls"}) {
            for (const auto& child : findAny(holder)->children()) {
                if (child->name() != "TouchControls") {
                    items.push_back(child.get());
                }
            }
        }
        for (const tf::GameObject* item : items) {
            const tf::GameObject& o = *item;
            if (!o.activeInHierarchy() || o.name() == "TurretArea" || o.name() == "ReloadRing") {
                continue;
            }
            tf::UiFrame f;
            if (!tf::UiLayout::frameOf(o, tf::Vec2(float(width), float(height)), f)) {
                continue;
            }
            const bool button = static_cast<bool>(o.getComponent<tf::Button>());
            // Full-screen holders (a lesson's hints) are groups, not widgets.
            const tf::Rect2D r = f.screenRect();
            if (r.w * r.h > 0.8f * float(width) * float(height)) {
                continue;
            }
            out.push_back({o.name(), f.screenRect(), button, std::min(f.rect.w, f.rect.h)});
        }
        return out;
    }
};

TEST_F(HudLayoutTest, ControlsNeitherOverlapNorShrinkBelowATouchOnEveryScreenShape)
{
    for (const int level : {30, 60}) { // no lesson hides controls there
        open(level);
        for (const ScreenCase& s : screens) {
            const std::vector<Shown> widgets = shown(s.width, s.height);
            ASSERT_GT(widgets.size(), 6u) << s.what;
            for (std::size_t i = 0; i < widgets.size(); ++i) {
                const Shown& a = widgets[i];
                EXPECT_GE(a.rect.x, 0) << s.what << ": " << a.name << " off the left";
                EXPECT_LE(a.rect.x + a.rect.w, float(s.width)) << s.what << ": " << a.name;
                EXPECT_GE(a.rect.y, 0) << s.what << ": " << a.name;
                EXPECT_LE(a.rect.y + a.rect.h, float(s.height)) << s.what << ": " << a.name;
                if (a.button) {
                    EXPECT_GE(a.minSide, 64.0f)
                        << s.what << ": " << a.name << " too small to touch";
                }
                for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                    EXPECT_FALSE(overlap(a.rect, widgets[j].rect))
                        << "level " << level << ", " << s.what << ": " << a.name << " overlaps "
                        << widgets[j].name;
                }
            }
        }
        tf::Screen::setSize(1280, 720);
    }
}

// The parts of each battle card (title, texts, buttons) neither overlap nor leave the card on
// any screen shape: Share once sat over the end of "Level complete".
TEST_F(HudLayoutTest, TheBattleCardsPartsNeitherOverlapNorLeaveTheCard)
{
    open(4);
    for (const char* name : {"PausePanel", "LevelCompletePanel", "FailPanel"}) {
        tf::GameObject& panel = *findAny(name);
        panel.setActive(true);
        frames(30, 0.02f); // past the card's scale-in
        const tf::GameObject* card = cardOf(panel);
        ASSERT_NE(card, nullptr) << name;
        for (const ScreenCase& s : screens) {
            tf::Screen::setSize(s.width, s.height);
            frames(1, 0.02f);
            const tf::Vec2 screen(float(s.width), float(s.height));
            const auto rectOf = [&](const tf::GameObject& o) { return rectOn(o, screen); };
            const tf::Rect2D outer = rectOf(*card);
            std::vector<std::pair<std::string, tf::Rect2D>> parts;
            for (const auto& child : card->children()) {
                if (child->activeInHierarchy()) {
                    parts.emplace_back(child->name(), rectOf(*child));
                }
            }
            ASSERT_GE(parts.size(), 3u) << name;
            for (std::size_t i = 0; i < parts.size(); ++i) {
                const auto& [what, r] = parts[i];
                EXPECT_TRUE(r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f &&
                            r.x + r.w <= outer.x + outer.w + 0.5f &&
                            r.y + r.h <= outer.y + outer.h + 0.5f)
                    << s.what << ", " << name << ": " << what << " leaves the card";
                for (std::size_t j = i + 1; j < parts.size(); ++j) {
                    EXPECT_FALSE(overlap(r, parts[j].second))
                        << s.what << ", " << name << ": " << what << " overlaps " << parts[j].first;
                }
            }
        }
        panel.setActive(false);
    }
    tf::Screen::setSize(1280, 720);
}

// Share's caption, drawn into the saved picture, and the notice after it keep off the
// level-complete card and the promotion card beside it on every shape: the caption once
// covered the promotion card's title, the notice the top of the card.
TEST_F(HudLayoutTest, ShareTextsKeepOffTheCompleteCardAndThePromotion)
{
    Level_Manger& m = open(4);
    m.AllPanels.at(2)->setActive(true);
    m.showPromotion(true);
    ScreenshotShare& share = ScreenshotShare::install();
    share.captionBanner->setActive(true);
    share.noticeBanner->setActive(true);
    frames(30, 0.02f); // past the card's scale-in
    const tf::GameObject* card = cardOf(*m.AllPanels.at(2));
    ASSERT_NE(card, nullptr);
    const tf::GameObject* promotion = m.adsPanel.get();
    for (const ScreenCase& s : screens) {
        tf::Screen::setSize(s.width, s.height);
        frames(1, 0.02f);
        const tf::Vec2 screen(float(s.width), float(s.height));
        const auto rectOf = [&](const tf::GameObject& o) { return rectOn(o, screen); };
        const std::pair<const char*, tf::Rect2D> covered[] = {
            {"the card", rectOf(*card)},
            {"the promotion", rectOf(*promotion)},
            {"the promotion's title", rectOf(*promotion->children().front())},
        };
        for (const tf::GameObject* text : {share.captionBanner.get(), share.noticeBanner.get()}) {
            const tf::Rect2D r = rectOf(*text);
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= screen.x && r.y + r.h <= screen.y)
                << s.what << ": " << text->name() << " leaves the screen";
            for (const auto& [what, other] : covered) {
                EXPECT_FALSE(overlap(r, other))
                    << s.what << ": " << text->name() << " covers " << what;
            }
        }
    }
    tf::Screen::setSize(1280, 720);
}

} // namespace
} // namespace game::test
