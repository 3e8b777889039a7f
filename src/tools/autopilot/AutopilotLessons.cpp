/*
 * Turns lesson objects, found in the scene by name, into one LessonAsk per look. A newly answered
 * hint's button goes before the airstrike button, and a pickup place goes before a marker. Passed
 * markers, answered hints and the pickup are carried from one look to the next, so reset() has to
 * run between levels.
 */
#include "tools/autopilot/AutopilotLessons.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "tools/autopilot/AutopilotControls.h"
#include "tools/autopilot/AutopilotSight.h"

namespace tools {

namespace {

// Hints and the buttons they stand beside.
struct HintButton {
    const char* hint;
    const char* button;
};
constexpr HintButton kHintButtons[] = {{"zoomDemo", "ZoomBtn"},
                                       {"resetturrentAnim", "TurretResetBtn"}};
constexpr const char* kMarkerNames[] = {"joystickLeft", "joystickStop"};
// A marker or pickup this far off is too far to make out on the ground.
constexpr float kGroundSight = 90;
// Real seconds between taps on a button that stays offered.
constexpr float kRetap = 2.0f;

bool shownNamed(const char* name)
{
    const tf::Ref<tf::GameObject> o = tf::GameObject::find(name);
    return o && o->activeInHierarchy();
}

float flatDistance(const tf::Vec3& a, const tf::Vec3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

bool contains(const std::vector<tf::Ref<tf::GameObject>>& list, const tf::GameObject* o)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == o; });
}

} // namespace

void AutopilotLessons::reset()
{
    // Clearing nextTap_ also lifts the wait left over from the last airstrike tap. pickupAt_ can
    // stay as it is, since it is read only while pickup_ is set.
    passed_.clear();
    pickup_ = {};
    answered_.clear();
    nextTap_ = 0;
}

std::optional<tf::Vec3> AutopilotLessons::nextMarker(const tf::GameObject& tank)
{
    const tf::Vec3 here = tank.transform().position();
    std::optional<tf::Vec3> best;
    for (const char* name : kMarkerNames) {
        const tf::Ref<tf::GameObject> marker = tf::GameObject::find(name);
        // Only a marker drawn on the ground is one a player can see.
        if (!marker || contains(passed_, marker.get()) ||
            !tf::GameObject::find(std::string(name) + "/MarkerDisc")) {
            continue;
        }
        const tf::Vec3 at = marker->transform().position();
        // Tested before sight, so a marker the tank is already standing on counts as passed even
        // when no view shows it.
        if (flatDistance(here, at) <= markerReach) {
            passed_.push_back(marker);
            continue;
        }
        // Out of sight is not passed: the marker is left off the list and considered again at the
        // next look.
        if (!AutopilotSight::inSight(at, tank, kGroundSight, 1.0f)) {
            continue;
        }
        if (!best || flatDistance(here, at) < flatDistance(here, *best)) {
            best = at;
        }
    }
    return best;
}

std::optional<tf::Vec3> AutopilotLessons::pickupPlace(const tf::GameObject& tank)
{
    const tf::Ref<tf::GameObject> crate = tf::GameObject::find("airstrikepickup");
    if (crate && AutopilotSight::inSight(crate->transform().position(), tank, kGroundSight, 1.5f)) {
        pickup_ = crate;
        pickupAt_ = crate->transform().position();
    }
    // Remembered while it stands: gone once taken.
    if (!pickup_ || !pickup_->activeInHierarchy()) {
        pickup_ = {};
        return std::nullopt;
    }
    // This is the place where the crate was last seen, so the tank keeps driving there after
    // losing sight of it.
    return pickupAt_;
}

LessonAsk AutopilotLessons::look(const tf::GameObject& tank, float now)
{
    LessonAsk ask;
    // Forgetting a hint once it is hidden lets its next showing be answered again.
    std::erase_if(answered_, [](const auto& r) { return !r || !r->activeInHierarchy(); });
    for (const HintButton& h : kHintButtons) {
        const tf::Ref<tf::GameObject> hint = tf::GameObject::find(h.hint);
        // The hint is recorded only when its button can be touched; until then each look tries it
        // again.
        if (hint && hint->activeInHierarchy() && !contains(answered_, hint.get()) &&
            AutopilotControls::touchable(h.button)) {
            ask.tap = h.button;
            answered_.push_back(hint);
        }
    }
    if (!ask.tap && now >= nextTap_ && AutopilotControls::touchable("AirstrikeBtn")) {
        ask.tap = "AirstrikeBtn";
        // The wait runs from the asking, whether or not the tap lands: asked at 10, the button is
        // not asked for again before 12.
        nextTap_ = now + kRetap;
    }
    ask.holdFlame = shownNamed("fireThrowerDemo");
    if (shownNamed("Joystick")) {
        ask.driveOnto = pickupPlace(tank);
        if (!ask.driveOnto) {
            ask.driveOnto = nextMarker(tank);
        }
    }
    return ask;
}

} // namespace tools
