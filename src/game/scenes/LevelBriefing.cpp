/*
 * Turns a level's targets into a sentence and runs the timing of the HUD's briefing. start picks
 * the entry whose number is the stored opened level; update then ages the intro through delay,
 * display and fade, and counts the living enemies from the shared slot fields. With no matching
 * entry current_ stays null, both texts are hidden and update does nothing.
 */
#include "game/scenes/LevelBriefing.h"

#include <algorithm>
#include <array>

#include "game/data/LevelData.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/state/StateKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// One gives "the tank", two to ten are spelled out, and from eleven on digits are used, as in "the
// 11 tanks". levelIntro skips empty groups, so zero does not reach here from it.
std::string counted(std::size_t n, const std::string& one, const std::string& many)
{
    static const std::array<const char*, 11> words{"no",  "one",   "two",   "three", "four", "five",
                                                   "six", "seven", "eight", "nine",  "ten"};
    if (n == 1) {
        return "the " + one;
    }
    const std::string number = n < words.size() ? words[n] : std::to_string(n);
    return "the " + number + " " + many;
}

} // namespace

std::string levelIntro(const LevelData& level)
{
    std::vector<std::string> goals;
    if (!level.enemies.empty()) {
        goals.push_back(counted(level.enemies.size(), "tank", "tanks"));
    }
    if (!level.trucks.empty()) {
        goals.push_back(counted(level.trucks.size(), "truck", "trucks"));
    }
    if (!level.oilTanks.empty()) {
        goals.push_back(counted(level.oilTanks.size(), "oil tank", "oil tanks"));
    }
    if (!level.tents.empty()) {
        goals.push_back(counted(level.tents.size(), "tent", "tents"));
    }
    std::string text = "LEVEL " + std::to_string(level.number) + ": destroy ";
    // Commas separate the goals, with "and" before the last: two tanks, one truck and three tents
    // give "the two tanks, the truck and the three tents".
    for (std::size_t i = 0; i < goals.size(); ++i) {
        if (i > 0) {
            text += i + 1 == goals.size() ? " and " : ", ";
        }
        text += goals[i];
    }
    // A level without targets gets its bare number, not a sentence ending in "destroy".
    return goals.empty() ? "LEVEL " + std::to_string(level.number) : text;
}

void LevelBriefing::start()
{
    const int opened = tf::Prefs::getInt(keys::openedLevel);
    // current_ points into levels, so the vector must not be resized or replaced after this.
    for (const Level& l : levels) {
        if (l.number == opened) {
            current_ = &l;
        }
    }
    if (tf::Text* t = intro.get()) {
        t->text = current_ ? current_->intro : "";
        t->gameObject().setActive(false);
    }
    if (tf::Text* t = enemiesLeft.get()) {
        t->gameObject().setActive(current_ != nullptr);
    }
}

void LevelBriefing::onDisable()
{
    // An intro cut short by whatever hides the HUD (the bullet camera's ride after an early
    // shot, a card) is over: back after the kill, it read as the next order.
    if (age_ >= introDelay) {
        // With the default times this jumps to 1.2 + 3.5 + 0.5 = 5.2 seconds, the end of the fade;
        // max keeps a later age from moving back. Before the delay has passed the age is left
        // alone, so the intro can still appear.
        age_ = std::max(age_, introDelay + introSeconds + 0.5f);
    }
}

void LevelBriefing::update()
{
    if (!current_) {
        return;
    }
    age_ += tf::Time::deltaTime();
    if (tf::Text* t = intro.get()) {
        const float shown = age_ - introDelay;
        const bool on = shown >= 0 && shown < introSeconds + 0.5f;
        if (t->gameObject().activeSelf() != on) {
            t->gameObject().setActive(on);
        }
        // Opaque until half a second is left, then fading evenly: with 3.5 seconds, shown at 3.75
        // gives 0.25 * 2 = 0.5, and at 4 gives 0.
        t->color.a = std::clamp(introSeconds + 0.5f - shown, 0.0f, 0.5f) * 2.0f;
    }
    int left = 0;
    for (const int slot : current_->slots) {
        left += *enemySlotFields(slot).dead ? 0 : 1;
    }
    // shownLeft_ starts at -1, which no count equals, so the first pass writes the text; later
    // ones rewrite it only when the count changes.
    if (tf::Text* t = enemiesLeft.get(); t && left != shownLeft_) {
        shownLeft_ = left;
        t->text = "ENEMIES LEFT " + std::to_string(left);
    }
}

} // namespace game
