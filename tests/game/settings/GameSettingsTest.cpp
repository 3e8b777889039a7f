/*
 * Checks that each game setting takes effect as soon as it is set, is stored, and is read back or
 * replaced by its default at load. The setters of GameSettings write to tf::Prefs and pass the
 * value on to the platform classes, which the tests then ask directly. The battery saver lies on
 * top of the stored choices and must leave them untouched.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/settings/GameSettings.h"
#include "platform/core/Application.h"
#include "platform/input/Gamepad.h"
#include "platform/kits/CameraShake.h"
#include "platform/store/Prefs.h"
#include "support/EngineFixture.h"

namespace game::test {
namespace {

class GameSettingsTest : public tf::test::EngineFixture {
protected:
    GameSettingsTest() { tf::Prefs::installInMemory(); }
};

TEST_F(GameSettingsTest, EachSettingIsStoredAndAppliedAtOnce)
{
    GameSettings::load();
    EXPECT_EQ(tf::Application::frameRateCap(), 60);
    GameSettings::setFrameRateCap(30);
    EXPECT_EQ(tf::Application::frameRateCap(), 30);
    GameSettings::setFrameRateCap(GameSettings::capUnlimited);
    // Unlimited is passed on as 0, which is also the number found in the store further down.
    EXPECT_EQ(tf::Application::frameRateCap(), 0);
    GameSettings::setCameraShake(false);
    EXPECT_FALSE(tf::CameraShake::enabled);
    GameSettings::setVibration(false);
    EXPECT_FALSE(tf::Gamepad::rumbleEnabled());
    GameSettings::setPadDeadZone(35);
    // The setting is a percentage and the gamepad takes a fraction, so 35 becomes 0.35.
    EXPECT_FLOAT_EQ(tf::Gamepad::deadZone(), 0.35f);
    GameSettings::setHudScale(200);
    // The setter clamps 200 to the maximum, and the clamped 130 is what the next run reads.
    EXPECT_EQ(GameSettings::values().hudScale, GameSettings::maxHudScale);

    // The battery saver overrides the cap and the quality without changing them.
    GameSettings::setGraphicsQuality(GameSettings::qualityHigh);
    // The stored cap is unlimited at this point, yet 30 applies while the saver is on; switching
    // it off brings 0 back from the stored choice.
    GameSettings::setBatterySaver(true);
    EXPECT_EQ(tf::Application::frameRateCap(), 30);
    EXPECT_EQ(GameSettings::effectiveGraphicsQuality(), GameSettings::qualityLow);
    EXPECT_FALSE(tf::Application::keepScreenAwake()) << "outside a battle the screen may sleep";
    EXPECT_EQ(tf::Prefs::getInt("GraphicsQuality"), GameSettings::qualityHigh);
    EXPECT_EQ(tf::Prefs::getInt("Settings.FrameRateCap"), 0);
    GameSettings::setBatterySaver(false);
    EXPECT_EQ(tf::Application::frameRateCap(), 0);
    EXPECT_TRUE(tf::Application::keepScreenAwake());

    // The next run reads back what was set.
    GameSettings::resetStatics();
    GameSettings::load();
    const GameSettingsValues& v = GameSettings::values();
    EXPECT_EQ(v.frameRateCap, 0);
    EXPECT_FALSE(v.cameraShake);
    EXPECT_FALSE(v.vibration);
    EXPECT_EQ(v.padDeadZone, 35);
    EXPECT_EQ(v.hudScale, 130);
}

TEST_F(GameSettingsTest, UnknownOrOutOfRangeValuesFallBackToTheirDefaultsWithOneLineEach)
{
    tf::Prefs::setInt("Settings.FrameRateCap", 45);
    // A stored value out of range is not clamped as in the setter: 300 gives the default 100, not
    // the maximum 130.
    tf::Prefs::setInt("Settings.HudScale", 300);
    tf::Prefs::setInt("Settings.CameraShake", 2);
    // The wrong kind of value is treated like a wrong number.
    tf::Prefs::setString("Settings.Vibration", "yes");
    tf::Prefs::setInt("GraphicsQuality", 7);
    tf::Prefs::setInt("Settings.ButtonOpacity", 55);
    testing::internal::CaptureStderr();
    GameSettings::load();
    // The second load must stay silent, or the count of lines below would double.
    GameSettings::load();
    const std::string err = testing::internal::GetCapturedStderr();
    const GameSettingsValues& v = GameSettings::values();
    EXPECT_EQ(v.frameRateCap, 60);
    EXPECT_EQ(v.hudScale, 100);
    EXPECT_TRUE(v.cameraShake);
    EXPECT_TRUE(v.vibration);
    EXPECT_EQ(v.graphicsQuality, GameSettings::defaultQuality);
    EXPECT_EQ(v.buttonOpacity, 55) << "a good value beside bad ones is kept";
    // The renderer says its own line about a bad quality.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 4) << err;
    for (const char* key : {"Settings.FrameRateCap", "Settings.HudScale", "Settings.CameraShake",
                            "Settings.Vibration"}) {
        EXPECT_NE(err.find(key), std::string::npos) << key;
    }
    EXPECT_EQ(tf::Prefs::getInt("Settings.HudScale"), 300) << "the store keeps it until set";
}

} // namespace
} // namespace game::test
