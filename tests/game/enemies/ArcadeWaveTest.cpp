#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/combat/TankProjectile.h"
#include "game/combat/bulletcameraeffect.h"
#include "game/enemies/EbulletExplusion.h"
#include "game/enemies/EnemyActive.h"
#include "game/enemies/EnemyShooting.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/kits/MapIcon.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

// The shipped battle scene opened at an arcade wave, the player out of harm's way.
class ArcadeWaveTest : public GamePlaySceneFixture {
protected:
    EnemyActive& openWave(int level)
    {
        m_ = &open(level);
        EbulletExplusion::PHealth = 1e9f;
        return *EnemyActive::instance;
    }

    static std::vector<bool> present(const EnemyActive& wave)
    {
        std::vector<bool> out;
        for (const tf::Ref<tf::GameObject>& e : wave.enemies) {
            out.push_back(e->activeSelf());
        }
        return out;
    }

    static bool mayFire(const EnemyActive& wave, std::size_t i)
    {
        const EnemyShooting& fire = *wave.enemies[i]->getComponentInChildren<EnemyShooting>(true);
        return !fire.notShoot && fire.startShoot;
    }

    // One hit on enemy i, which in these waves takes one hit.
    void kill(std::size_t i)
    {
        const int slot = int(i) + 1;
        TankProjectile::targeted(slot) = true;
        frames(1, 0.02f);
        ASSERT_TRUE(*enemySlotFields(slot).dead) << "enemy " << i;
    }

    std::string count() const { return m_->enemycount->text; }

    Level_Manger* m_ = nullptr;
};

// Level 51's seven: two fight at first, kills 1 to 5 bring in enemies 2 to 6, the last two
// bring in nobody; the count falls to 1 and stays there; each kill takes its icon off the map.
TEST_F(ArcadeWaveTest, Level51BringsInOneEnemyPerKillAndCountsDownToOne)
{
    EnemyActive& wave = openWave(51);
    ASSERT_EQ(wave.enemies.size(), 7u);
    EXPECT_EQ(count(), "7");
    run(0.9f);
    EXPECT_EQ(present(wave), std::vector<bool>(7, false));
    run(0.2f);
    EXPECT_EQ(present(wave), (std::vector<bool>{true, true, false, false, false, false, false}));
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_TRUE(mayFire(wave, i)) << i;
    }
    const std::vector<tf::Ref<tf::MapIcon>> icons = bulletcameraeffect::instance->Eicon;
    ASSERT_EQ(icons.size(), 7u);
    const char* counts[] = {"6", "5", "4", "3", "2", "1", "1"};
    for (std::size_t k = 0; k < 7; ++k) {
        kill(k);
        frames(1, 0.02f);
        EXPECT_FALSE(icons[k]) << "kill " << k + 1;
        EXPECT_EQ(count(), counts[k]) << "kill " << k + 1;
        std::vector<bool> expected(7, false);
        for (std::size_t i = 0; i < 7; ++i) {
            expected[i] = i <= k + 2;
        }
        EXPECT_EQ(present(wave), expected) << "kill " << k + 1;
    }
    EXPECT_EQ(wave.enemyKilled, 6);
}

// Level 53's one enemy stands as authored: nothing is brought in, and its kill changes nothing
// here (the count stays at 1 until the wave's end replaces it).
TEST_F(ArcadeWaveTest, Level53LeavesItsEnemyAsAuthored)
{
    EnemyActive& wave = openWave(53);
    run(1.5f);
    ASSERT_EQ(wave.enemies.size(), 1u);
    EXPECT_TRUE(wave.enemies[0]->activeSelf());
    EXPECT_EQ(count(), "1");
    for (int hit = 0; hit < 5; ++hit) {
        TankProjectile::E1Targeted = true;
        frames(1, 0.02f);
    }
    ASSERT_TRUE(EnemySlotStatics<1>::e1d);
    EXPECT_EQ(wave.enemyKilled, 0);
    EXPECT_EQ(count(), "1");
}

// The clocked and all-at-once openings: when each enemy arrives (seconds after the wave
// starts) and when it may fire.
TEST_F(ArcadeWaveTest, OpeningsBringEnemiesInOnTheirClock)
{
    struct Case {
        int level;
        std::vector<float> arrives;
        std::vector<float> fires;
    };
    const Case cases[] = {
        {58, {1, 1, 1, 1, 1}, {3, 3, 3, 3, 3}},
        {59, {1, 11, 21}, {1, 11, 21}},
        {60, {1, 4, 7, 10, 13, 16, 19}, {1, 4, 7, 10, 13, 16, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EnemyActive& wave = openWave(c.level);
        const float start = tf::Time::time() - 0.02f;
        float now = 0;
        for (float t = 0.5f; t < 22; t += 0.5f) {
            // Each wait of a clocked opening may end a frame late: looked at 0.3 s after each
            // half second.
            run(start + t + 0.3f - tf::Time::time());
            now = t + 0.3f;
            for (std::size_t i = 0; i < c.arrives.size(); ++i) {
                EXPECT_EQ(wave.enemies[i]->activeSelf(), now > c.arrives[i]) << i << " at " << now;
                EXPECT_EQ(mayFire(wave, i), now > c.fires[i]) << i << " at " << now;
            }
        }
        if (c.level == 60) {
            // The last three stand ready from the start.
            for (std::size_t i = 7; i < 10; ++i) {
                EXPECT_TRUE(wave.enemies[i]->activeSelf()) << i;
            }
        }
    }
}

// A wave held back by the health panel stands still and goes on where it stood: held before
// its opening, it opens when it comes back; held between two arrivals, the next one comes with
// the time it had left; the minute report moves on by the time held too.
TEST_F(ArcadeWaveTest, AWaveHeldBackGoesOnWhereItStood)
{
    constexpr float kHeld = 20;
    struct Case {
        float heldAt;
        std::vector<float> arrives;
        float firstMinute;
    };
    const Case cases[] = {
        {0.5f, {20.5f, 30.5f, 40.5f}, 80},
        {5, {1, 31, 41}, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("held at " + std::to_string(c.heldAt));
        tf::AnalyticsService::reset();
        EnemyActive& wave = openWave(59);
        const float start = tf::Time::time() - 0.02f;
        run(start + c.heldAt - tf::Time::time());
        m_->rewardHealth();
        ASSERT_FALSE(wave.gameObject().activeInHierarchy());
        run(kHeld);
        m_->closeGetHealthPanel();
        ASSERT_TRUE(wave.gameObject().activeInHierarchy());
        for (float t = c.heldAt + kHeld; t < 45; t += 0.5f) {
            run(start + t + 0.3f - tf::Time::time());
            const float now = t + 0.3f;
            for (std::size_t i = 0; i < c.arrives.size(); ++i) {
                EXPECT_EQ(wave.enemies[i]->activeSelf(), now > c.arrives[i]) << i << " at " << now;
                EXPECT_EQ(mayFire(wave, i), now > c.arrives[i]) << i << " at " << now;
            }
        }
        const auto reported = [] {
            const std::vector<std::string>& events = tf::AnalyticsService::events();
            return std::count(events.begin(), events.end(), "ArcadeModeTime1");
        };
        run(start + c.firstMinute - 0.3f - tf::Time::time());
        EXPECT_EQ(reported(), 0);
        run(0.6f);
        EXPECT_EQ(reported(), 1);
    }
}

// At 2 s every enemy of the list has its bar on, also those still to come.
TEST_F(ArcadeWaveTest, HealthBarsComeOnAtTwoSeconds)
{
    EnemyActive& wave = openWave(52);
    for (const tf::Ref<tf::GameObject>& e : wave.enemies) {
        e->getComponentInChildren<tf::FloatingLabel>(true)->setEnabled(false);
    }
    const auto barsOn = [&] {
        int on = 0;
        for (const tf::Ref<tf::GameObject>& e : wave.enemies) {
            on += e->getComponentInChildren<tf::FloatingLabel>(true)->enabled() ? 1 : 0;
        }
        return on;
    };
    run(1.9f);
    EXPECT_EQ(barsOn(), 0);
    run(0.2f);
    EXPECT_EQ(barsOn(), 7);
    EXPECT_FALSE(wave.enemies[6]->activeSelf());
}

// The minute report counts up with each minute of the wave: none before 60 s.
TEST_F(ArcadeWaveTest, EachMinuteOfAWaveIsReportedWithItsNumber)
{
    openWave(53);
    const auto minutes = [] {
        std::vector<std::string> out;
        for (const std::string& e : tf::AnalyticsService::events()) {
            if (e.rfind("ArcadeModeTime", 0) == 0) {
                out.push_back(e);
            }
        }
        return out;
    };
    run(59.9f);
    EXPECT_TRUE(minutes().empty());
    run(71);
    EXPECT_EQ(minutes(), (std::vector<std::string>{"ArcadeModeTime1", "ArcadeModeTime2"}));
}

// Kills of an earlier level in slots a wave brings in later do not count in the wave.
TEST_F(ArcadeWaveTest, EarlierKillsDoNotCountInANewWave)
{
    for (int slot = 1; slot <= 3; ++slot) {
        *enemySlotFields(slot).dead = true;
    }
    openWave(51);
    for (int slot = 1; slot <= kEnemySlotCount; ++slot) {
        EXPECT_FALSE(*enemySlotFields(slot).dead) << slot;
    }
}

} // namespace
} // namespace game::test
