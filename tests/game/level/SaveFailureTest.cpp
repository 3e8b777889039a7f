#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "game/combat/Level_Completed.h"
#include "game/frontend/SaveFailureNotice.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "platform/core/EngineLog.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// Fills the store's database to the last byte, past its own API so the store notices nothing
// until the game's next write needs room.
void fillToTheBrim()
{
    sqlite3* db = tf::Prefs::current().connection();
    sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
    int row = 0;
    for (int size : {2000, 500, 100, 20, 1}) {
        for (int i = 0; i < 10000; ++i) {
            const std::string sql = "INSERT INTO prefs VALUES('Filler" + std::to_string(row++) +
                                    "', 'string', '" + std::string(std::size_t(size), 'x') + "')";
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                break;
            }
        }
    }
}

using SaveFailureTest = GamePlaySceneFixture;

TEST_F(SaveFailureTest, AWinOnAFullDiskShowsOneNoticeAndNextStillGoesOn)
{
    tf::EngineLog::setEcho(false);
    SaveFailureNotice& notice = SaveFailureNotice::install();
    Level_Manger& m = open(1);
    run(3);
    fillToTheBrim();
    Level_Completed::instance->complete();
    run(4.2f);
    ASSERT_TRUE(m.AllPanels[2]->activeSelf());
    EXPECT_TRUE(notice.banner->activeInHierarchy());
    EXPECT_EQ(notice.message->text, "Progress cannot be saved: the disk is full");
    // The game plays on from what it set.
    EXPECT_EQ(tf::Prefs::getInt("Coins"), 500);
    EXPECT_EQ(tf::Prefs::getInt("Level1"), 1);

    m.Next();
    run(6);
    Level_Manger& next = *Level_Manger::instance;
    EXPECT_EQ(next.openedLevel, 2);
    EXPECT_FALSE(notice.banner->activeInHierarchy()) << "shown for a while, then gone";
    // A second win fails to save again, without a second notice.
    Level_Completed::instance->complete();
    run(4.2f);
    EXPECT_FALSE(notice.banner->activeInHierarchy());
    EXPECT_EQ(tf::Prefs::getInt("Coins"), 1000);
    tf::EngineLog::setEcho(true);
}

} // namespace
} // namespace game::test
