/*
 * Keeps one shared set of the player's settings, fills it from the store and pushes it into the
 * engine. load() fills a complete local set before replacing the shared one, then applies it. A
 * setter brings its argument into the allowed values, updates values_, writes the same value to
 * the store and, where the engine has a matching control, calls apply(). Left-handed layout, HUD
 * scale and button opacity have no such control here, so their setters stop after the store and
 * the values are exposed through values().
 */
#include "game/settings/GameSettings.h"

#include <algorithm>

#include "game/scenes/GamePlayScene.h"
#include "game/settings/SettingsKeys.h"
#include "game/settings/StoredSetting.h"
#include "game/state/StateKeys.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/Gamepad.h"
#include "platform/kits/CameraShake.h"
#include "platform/render/RenderQuality.h"
#include "platform/store/Prefs.h"

namespace game {

namespace {

using K = std::string_view;

void storeInt(K key, int value)
{
    tf::Prefs::setInt(key, value);
}

// The renderer reads the key too and reports a bad value itself; here it only falls back.
int storedQuality()
{
    const std::optional<tf::PrefKind> kind = tf::Prefs::current().kindOf(keys::graphicsQuality);
    // An absent key gives an empty optional, which compares unequal to Int, so absence and a wrong
    // kind take the same way out.
    if (kind != tf::PrefKind::Int) {
        return GameSettings::defaultQuality;
    }
    const int q = tf::Prefs::getInt(keys::graphicsQuality);
    // An out-of-range value is replaced, not clamped: a stored -1 gives 2 (high), whereas
    // setGraphicsQuality(-1) gives 0.
    return q >= GameSettings::qualityLow && q <= GameSettings::qualityHigh
               ? q
               : GameSettings::defaultQuality;
}

bool inBattle()
{
    // The exists() test short-circuits, so current() is asked for only once there is an engine;
    // before that the answer is false.
    return tf::Engine::exists() && tf::Engine::current().activeScene().name() == kGamePlaySceneName;
}

} // namespace

void GameSettings::load()
{
    using S = StoredSetting;
    Values v;
    v.graphicsQuality = storedQuality();
    // Only 30, 60 and 0 pass; a stored 45 comes back as 60.
    v.frameRateCap = S::readChoice(settingsKeys::frameRateCap, defaultFrameRateCap,
                                   {batterySaverFrameRate, defaultFrameRateCap, capUnlimited});
    v.batterySaver = S::readFlag(settingsKeys::batterySaver, false);
    v.cameraShake = S::readFlag(settingsKeys::cameraShake, true);
    v.vibration = S::readFlag(settingsKeys::vibration, true);
    v.leftHanded = S::readFlag(settingsKeys::leftHanded, false);
    v.hudScale = S::readInt(settingsKeys::hudScale, 100, minHudScale, maxHudScale);
    v.buttonOpacity = S::readInt(settingsKeys::buttonOpacity, 100, minButtonOpacity, 100);
    v.padDeadZone = S::readInt(settingsKeys::padDeadZone, 20, minPadDeadZone, maxPadDeadZone);
    values_ = v;
    apply();
}

void GameSettings::setGraphicsQuality(int quality)
{
    values_.graphicsQuality = std::clamp(quality, qualityLow, qualityHigh);
    storeInt(keys::graphicsQuality, values_.graphicsQuality);
    apply();
}

void GameSettings::setFrameRateCap(int fps)
{
    // Anything but 30 or 0 becomes 60, so 45 and 120 are both stored as 60 and load() will accept
    // what was written.
    values_.frameRateCap = fps == batterySaverFrameRate || fps == capUnlimited
                               ? fps
                               : defaultFrameRateCap;
    storeInt(settingsKeys::frameRateCap, values_.frameRateCap);
    apply();
}

void GameSettings::setBatterySaver(bool on)
{
    // Only the flag changes. The chosen quality and cap stay in values_, so switching the saver
    // off brings them back through the effective getters.
    values_.batterySaver = on;
    storeInt(settingsKeys::batterySaver, on ? 1 : 0);
    apply();
}

void GameSettings::setCameraShake(bool on)
{
    values_.cameraShake = on;
    storeInt(settingsKeys::cameraShake, on ? 1 : 0);
    apply();
}

void GameSettings::setVibration(bool on)
{
    values_.vibration = on;
    storeInt(settingsKeys::vibration, on ? 1 : 0);
    apply();
}

void GameSettings::setLeftHanded(bool on)
{
    values_.leftHanded = on;
    storeInt(settingsKeys::leftHanded, on ? 1 : 0);
}

void GameSettings::setHudScale(int percent)
{
    // These are the bounds load() passes to readInt(), so a written value reads back without a
    // report; keep the two in step.
    values_.hudScale = std::clamp(percent, minHudScale, maxHudScale);
    storeInt(settingsKeys::hudScale, values_.hudScale);
}

void GameSettings::setButtonOpacity(int percent)
{
    values_.buttonOpacity = std::clamp(percent, minButtonOpacity, 100);
    storeInt(settingsKeys::buttonOpacity, values_.buttonOpacity);
}

void GameSettings::setPadDeadZone(int percent)
{
    values_.padDeadZone = std::clamp(percent, minPadDeadZone, maxPadDeadZone);
    storeInt(settingsKeys::padDeadZone, values_.padDeadZone);
    apply();
}

int GameSettings::effectiveGraphicsQuality()
{
    return values_.batterySaver ? qualityLow : values_.graphicsQuality;
}

int GameSettings::effectiveFrameRateCap()
{
    return values_.batterySaver ? batterySaverFrameRate : values_.frameRateCap;
}

void GameSettings::apply()
{
    // The cast relies on the quality being 0 to 2, which both load() and the setter ensure.
    tf::QualityRequest::set(static_cast<tf::QualityLevel>(effectiveGraphicsQuality()));
    tf::Application::setFrameRateCap(effectiveFrameRateCap());
    tf::CameraShake::enabled = values_.cameraShake;
    tf::Gamepad::setRumbleEnabled(values_.vibration);
    // The setting is a percentage and the engine gets a fraction: 20 becomes 0.2.
    tf::Gamepad::setDeadZone(float(values_.padDeadZone) / 100.0f);
    // Battles keep the screen on; with the saver on, menus let it sleep.
    tf::Application::setKeepScreenAwake(inBattle() || !values_.batterySaver);
}

} // namespace game
