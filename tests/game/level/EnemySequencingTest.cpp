#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/combat/Level_Completed.h"
#include "game/enemies/EnemyShooting.h"
#include "game/tutorial/Demo.h"
#include "platform/anim/Tween.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/kits/MapIcon.h"
#include "platform/store/Prefs.h"
#include "support/EngineFixture.h"

namespace game::test {
namespace {

// A campaign level's completion component, its director and three enemies to sequence, each a
// root with a map icon and a turret child carrying its fire component.
class EnemySequencingTest : public tf::test::EngineFixture {
protected:
    EnemySequencingTest()
    {
        tf::Prefs::installInMemory();
        tf::Prefs::setInt("OpenedLevel", 2);
        // Building a shell from this prefab does nothing but raise the counter, so a shot can be
        // counted without a real projectile. The lambda uses the fixture, which therefore has to
        // outlive it.
        shell = std::make_shared<tf::Prefab>(
            tf::Prefab{"TestShell", [this](tf::GameObject&) { ++shots; }});
        tf::Engine::BuildScope build;
        completion = &tf::createObject("Level_Completed").addComponent<Level_Completed>();
        director = &tf::createObject("Demo").addComponent<Demo>();
        tf::GameObject& message = tf::createObject("NextEnemyMessage");
        message.addComponent<tf::Tween>(tf::TweenKind::ScaleIn, 0.3f);
        message.setActive(false);
        completion->nextEnemyMessage = message;
        // Both lists are filled in the same order, so fires[n] always belongs to the turret of
        // enemies[n]. The names start at E1 and the indexes at 0.
        for (int n = 1; n <= 3; ++n) {
            tf::GameObject& root = tf::createObject("E" + std::to_string(n));
            root.addComponent<tf::MapIcon>();
            tf::GameObject& turret = root.addChild("Turret");
            EnemyShooting& fire = turret.addComponent<EnemyShooting>();
            fire.projectile = shell;
            fire.Bullet_Fire_Pos = turret.addChild("Bullet_Fire_Pos");
            fire.smoke = turret.addChild("Smoke");
            fire.waitForStart = 0.5f;
            enemies.emplace_back(root);
            fires.push_back(&fire);
        }
    }

    // Runs until `at` seconds of game time after `from`.
    void runUntil(double from, double at) { run(float(from + at - tf::Time::timeAsDouble())); }

    bool active(int enemy) const { return enemies[std::size_t(enemy)]->activeSelf(); }

    int shots = 0;
    std::shared_ptr<tf::Prefab> shell;
    Level_Completed* completion = nullptr;
    Demo* director = nullptr;
    std::vector<tf::Ref<tf::GameObject>> enemies;
    std::vector<EnemyShooting*> fires;
};

TEST_F(EnemySequencingTest, SetEnemiesLeavesOnlyTheFirstIn)
{
    // One frame lets the components do their own set-up before the test hands over the list.
    frames(1);
    completion->setEnemies(enemies, false);
    EXPECT_TRUE(active(0));
    EXPECT_FALSE(active(1));
    EXPECT_FALSE(active(2));
    EXPECT_EQ(completion->currentEnemy, 0);
}

TEST_F(EnemySequencingTest, ThreeEnemiesBringInTheSecondAndThirdThenNothing)
{
    frames(1);
    completion->setEnemies(enemies, false);
    tf::GameObject& message = *completion->nextEnemyMessage;
    for (int next = 1; next <= 2; ++next) {
        // With the icon hidden first, finding it shown later proves that bringing the enemy in
        // switches it on.
        tf::MapIcon::findOn(*enemies[std::size_t(next)])->hide();
        const double t0 = tf::Time::timeAsDouble();
        completion->activateNextEnemy();
        // Each round runs on the same clock: the message appears at 1 s, the enemy at 2.5 s, and
        // the message goes at 5.5 s. The round is played to its end before the next one starts.
        runUntil(t0, 0.9);
        EXPECT_FALSE(message.activeSelf()) << "enemy " << next;
        runUntil(t0, 1.1);
        EXPECT_TRUE(message.activeSelf()) << "enemy " << next;
        runUntil(t0, 2.4);
        EXPECT_FALSE(active(next)) << "enemy " << next;
        runUntil(t0, 2.6);
        EXPECT_TRUE(active(next)) << "enemy " << next;
        EXPECT_EQ(completion->currentEnemy, next);
        EXPECT_TRUE(tf::MapIcon::findOn(*enemies[std::size_t(next)])->shown());
        runUntil(t0, 5.4);
        EXPECT_TRUE(message.activeSelf()) << "enemy " << next;
        runUntil(t0, 5.6);
        EXPECT_FALSE(message.activeSelf()) << "enemy " << next;
    }
    // With the last enemy in, a further kill brings no message and no enemy.
    completion->activateNextEnemy();
    bool messageShown = false;
    // 300 frames of 0.02 s make 6 s, longer than a whole round. The message is looked at on every
    // frame, so a brief showing would be caught too.
    for (int i = 0; i < 300; ++i) {
        frames(1, 0.02f);
        messageShown = messageShown || message.activeSelf();
    }
    EXPECT_FALSE(messageShown);
    EXPECT_EQ(completion->currentEnemy, 2);
}

TEST_F(EnemySequencingTest, FireIsHeldFromPointThreeToTwoSeconds)
{
    for (EnemyShooting* fire : fires) {
        // Both fields start opposite to what is expected later: setEnemies has to clear notShoot
        // at once, and the release has to set startShoot.
        fire->notShoot = true;
        fire->startShoot = false;
    }
    frames(1);
    // Set after the director's own set-up, which would hand its (empty) list over itself.
    director->setEnemies = true;
    EnemyShooting::gotyou = true;
    const double t0 = tf::Time::timeAsDouble();
    completion->setEnemies(enemies, true);
    for (EnemyShooting* fire : fires) {
        EXPECT_FALSE(fire->notShoot);
    }
    // A cycle already under way on the first enemy is cut off by the hold.
    fires[0]->startShoot = true;
    // With a start wait of 0.5 s this cycle would fire well before 1.95 s, so the count of zero
    // there shows that the hold stopped it.
    fires[0]->startMainRoutine();

    runUntil(t0, 0.25);
    EXPECT_FALSE(fires[0]->notShoot);
    EXPECT_TRUE(EnemyShooting::gotyou);
    runUntil(t0, 0.35);
    for (EnemyShooting* fire : fires) {
        EXPECT_TRUE(fire->notShoot);
    }
    EXPECT_FALSE(EnemyShooting::gotyou);
    runUntil(t0, 1.95);
    EXPECT_TRUE(fires[2]->notShoot);
    EXPECT_EQ(shots, 0);
    runUntil(t0, 2.05);
    for (EnemyShooting* fire : fires) {
        EXPECT_FALSE(fire->notShoot);
        EXPECT_TRUE(fire->startShoot);
    }
    EXPECT_TRUE(EnemyShooting::gotyou);
    // The first enemy's cycle restarts with the fire: its shot leaves waitForStart later.
    runUntil(t0, 2.45);
    // The release at 2.0 s plus the 0.5 s start wait puts the first shot at 2.5 s, between these
    // two checks.
    EXPECT_EQ(shots, 0);
    runUntil(t0, 2.6);
    EXPECT_EQ(shots, 1);
}

TEST_F(EnemySequencingTest, WithoutShootingTheFireIsLeftAsAuthored)
{
    for (EnemyShooting* fire : fires) {
        fire->notShoot = true;
    }
    frames(1);
    completion->setEnemies(enemies, false);
    // Runs past 2 s, when a release would have cleared notShoot, so that neither the hold nor its
    // end can have taken place.
    run(3);
    for (EnemyShooting* fire : fires) {
        EXPECT_TRUE(fire->notShoot);
    }
}

TEST_F(EnemySequencingTest, ArcadeFireHoldOnlyWhereTheDirectorSequences)
{
    frames(1);
    completion->setEnemies(enemies, false);
    // Raised by hand so that a hold would show by clearing it. The 0.3 s that follow are enough,
    // as the hold further down is in place by 0.15 s.
    EnemyShooting::gotyou = true;
    completion->checkEnemyShooting();
    run(0.3f);
    EXPECT_TRUE(EnemyShooting::gotyou) << "no sequencing director: nothing held";

    director->setEnemies = true;
    // The first enemy is switched off to show that the check itself brings it back, before any
    // time passes.
    enemies[0]->setActive(false);
    const double t0 = tf::Time::timeAsDouble();
    completion->checkEnemyShooting();
    EXPECT_TRUE(active(0));
    runUntil(t0, 0.15);
    EXPECT_TRUE(fires[1]->notShoot);
    EXPECT_FALSE(EnemyShooting::gotyou);
    // This hold is shorter than the one from setEnemies: it ends at about 1 s instead of 2 s.
    runUntil(t0, 0.95);
    EXPECT_TRUE(fires[1]->notShoot);
    runUntil(t0, 1.05);
    EXPECT_FALSE(fires[1]->notShoot);
    EXPECT_TRUE(EnemyShooting::gotyou);
}

TEST_F(EnemySequencingTest, HeldFireWaitsForTheGameClock)
{
    frames(1);
    completion->setEnemies(enemies, true);
    // Half a second lies inside the hold, which lasts from 0.3 s to 2 s.
    run(0.5f);
    ASSERT_TRUE(fires[0]->notShoot);
    tf::Time::setTimeScale(0);
    frames(100, 0.05f);
    EXPECT_TRUE(fires[0]->notShoot) << "paused: the fire stays held";
    tf::Time::setTimeScale(1);
    // Brings the game time to 2.1 s, just past the release; the 5 s of paused frames do not count.
    run(1.6f);
    EXPECT_FALSE(fires[0]->notShoot);
}

} // namespace
} // namespace game::test
