/*
 * Fills the preference store with values the menu cannot use, opens the menu on them and checks
 * what it falls back to. Both tests write the store before open(), because the menu reads it while
 * opening. The first test covers values of the right kind that are out of range or unreadable,
 * with the warnings they cause; the second covers values of the wrong kind.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/audio/soundManager.h"
#include "game/frontend/FlagMaterial.h"
#include "game/frontend/MenuFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

using BadStoreValuesTest = MenuFixture;

// Counts occurrences, not lines: a line that holds the needle twice adds 2.
int lines(const std::string& text, const std::string& needle)
{
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos;
         at = text.find(needle, at + 1)) {
        ++n;
    }
    return n;
}

TEST_F(BadStoreValuesTest, UnusableValuesGetTheirDefaultsOnceAndStayStoredUntilWritten)
{
    tf::Prefs::setInt("Tank", 42);
    tf::Prefs::setInt("T1", 1);
    tf::Prefs::setInt("flag", 99);
    tf::Prefs::setFloat("Sound", 5);
    tf::Prefs::setFloat("SFX", -1);
    tf::Prefs::setString("PlayDate", "soon");
    tf::Prefs::setInt("Day", 3);
    // The capture starts before open(), so that warnings given while the menu opens are counted
    // too.
    testing::internal::CaptureStderr();
    MainManager& m = open();
    m.openTankPanel();
    m.closeTankSelection();
    m.openTankPanel(); // asked twice, told once
    m.openFlagPanel();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(m.tankIndex, 0);
    EXPECT_TRUE(m.tanks[0]->activeSelf());
    EXPECT_TRUE(m.currentFlag[0]->activeSelf());
    EXPECT_EQ(FlagMaterial::mainTexture(), m.flagTexture[0]);
    EXPECT_FLOAT_EQ(m.soundFillImg->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(soundManager::instance->SFXSoundVolume, 0.5f);
    EXPECT_FALSE(shown("DailyRewardPanel")) << "an unreadable last visit gives no gift";
    for (const char* key : {"\"Tank\" = 42", "\"flag\" = 99", "\"Sound\" = 5", "\"SFX\" = -1",
                            "\"PlayDate\" = \"soon\""}) {
        EXPECT_EQ(lines(err, key), 1) << key << " in:\n" << err;
    }
    EXPECT_EQ(tf::Prefs::getInt("Tank"), 42) << "kept until the game writes it";
    EXPECT_EQ(tf::Prefs::getInt("flag"), 99);
    EXPECT_EQ(tf::Prefs::getFloat("Sound"), 5.0f);
    EXPECT_NE(tf::Prefs::getString("PlayDate"), "soon") << "the visit itself writes the date";
    // A visit with an unreadable last date gives no gift, so the day count does not move on
    // either.
    EXPECT_EQ(tf::Prefs::getInt("Day"), 3);

    ASSERT_TRUE(tap("FlagBack"));
    ASSERT_TRUE(tap("SelectButton"));
    EXPECT_EQ(tf::Prefs::getInt("Tank"), 0);
}

TEST_F(BadStoreValuesTest, KeysOfTheWrongKindReadAsZero)
{
    tf::Prefs::setString("Coins", "lots");
    tf::Prefs::setString("Level10", "yes");
    // The float is not cut down to 1: under an int key it reads as 0, which selects tank 0.
    tf::Prefs::setFloat("Tank", 1.5f);
    visitedToday();
    MainManager& m = open();
    EXPECT_EQ(m.coinsTxt->text, "0");
    EXPECT_TRUE(m.modeLocks[0]->activeSelf());
    m.openTankPanel();
    EXPECT_EQ(m.tankIndex, 0);
}

} // namespace
} // namespace game::test
