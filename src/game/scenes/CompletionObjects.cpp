/*
 * Prepares what the completion component shows when a fight ends or moves on. Three captions are
 * made on the canvas, switched off, and handed over as references. The gates of the given levels
 * then get their animators, which start from the position a gate has at that moment, so the levels
 * must be built and placed first.
 */
#include "game/scenes/CompletionObjects.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/combat/Level_Completed.h"
#include "game/scenes/HudWidgets.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr float kGateSinkSeconds = 4.0f;

// The band and its text share one size, with the text centred on the band. The caption comes back
// inactive, so whoever shows it must activate the object itself.
tf::GameObject& caption(tf::GameObject& canvas, const std::string& name, tf::Vec2 anchor,
                        tf::Vec2 size, const std::string& words, float fontSize, tf::Color band)
{
    tf::GameObject& o = hud::node(canvas, name, {anchor, size});
    tf::Image& back = o.addComponent<tf::Image>();
    back.color = band;
    back.raycastTarget = false;
    hud::text(o, "Text", {{0.5f, 0.5f}, size}, words, fontSize);
    o.setActive(false);
    return o;
}

// Both clips use absolute local positions taken here, so a gate moved later would be pulled back
// to this place when a clip plays.
void addGateAnimator(tf::GameObject& gate)
{
    const tf::Vec3 closed = gate.transform().localPosition();
    // The sinking depth is the largest vertical scale among the direct children, and at least 1,
    // which also covers a gate with no children. Parts scaled 3 and 5 high give a drop of 5 units
    // over the 4 seconds.
    float height = 1;
    for (const auto& child : gate.children()) {
        height = std::max(height, child->transform().localScale().y);
    }
    auto idle = std::make_shared<tf::AnimationClip>("Closed");
    idle->position("", 0, closed);
    auto open = std::make_shared<tf::AnimationClip>("GAte animaton");
    open->position("", 0, closed).position("", kGateSinkSeconds, closed - tf::Vec3(0, height, 0));
    tf::Animator& animator = gate.addComponent<tf::Animator>();
    animator.addState("Closed", idle);
    animator.addState("GAte animaton", open);
}

} // namespace

void buildCompletionObjects(tf::GameObject& canvas, Level_Completed& completion,
                            const std::vector<tf::GameObject*>& levels)
{
    completion.victoryPanel = caption(canvas, "VictoryPanel", {0.5f, 0.4f}, {900, 140}, "Victory!",
                                      96, tf::Color{0, 0, 0, 0.35f});
    tf::GameObject& message = caption(canvas, "NextEnemyMessage", {0.5f, 0.25f}, {700, 70},
                                      "Next enemy incoming", 40,
                                      tf::Color{0.6f, 0.1f, 0.05f, 0.6f});
    message.addComponent<tf::Tween>(tf::TweenKind::ScaleIn, 0.3f);
    completion.nextEnemyMessage = message;
    completion.DestroyInformation = caption(canvas, "DestroyInformation", {0.5f, 0.25f}, {800, 70},
                                            "The gate is open: destroy what lies behind it", 34,
                                            tf::Color{0, 0, 0, 0.45f});
    // Only direct children of a level are searched, so a gate nested deeper gets no animator. The
    // list must hold no null entries.
    for (tf::GameObject* level : levels) {
        for (const auto& child : level->children()) {
            if (child->compareTag("Gate")) {
                addGateAnimator(*child);
            }
        }
    }
}

} // namespace game
