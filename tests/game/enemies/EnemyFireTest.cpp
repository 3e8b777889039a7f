/*
 * Steps small battle scenes through game time to check when enemy turrets fire, what a shell does
 * to the player's tank or an obstacle, and how the player fails and respawns. Much of the outcome
 * is read from static state: health, fail flag and latest shell on EbulletExplusion, isNotFail on
 * Level_Manger, gotyou on EnemyShooting. Tests that run several rounds therefore reset the statics
 * before each round and destroy its main objects afterwards. Order matters too: a turret's start
 * clears gotyou and a shell's start clears fail, so a frame has to pass before a test relies on
 * either.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/enemies/BattleFixture.h"
#include "game/enemies/EbulletExplusion.h"
#include "game/enemies/EnemyShell.h"
#include "game/enemies/EnemyShooting.h"
#include "game/level/Level_Manger.h"
#include "game/services/Ads_Manager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace game::test {
namespace {

// The helpers build the player's side by hand, while shotTimes steps the engine itself. Calling it
// advances the game clock, so two calls in a row cover adjoining stretches of time: 2.2 s and then
// 0.6 s together span 2.8 s.
class EnemyFireTest : public BattleFixture {
protected:
    // The player's tank: a kinematic body tagged "Ptank", as the range volumes see it.
    tf::GameObject& addPlayer(const tf::Vec3& at)
    {
        tf::GameObject& tank = tf::createObject("PlayerTank");
        tank.setTag("Ptank");
        tank.transform().setPosition(at);
        tank.addComponent<tf::BoxCollider>(tf::Vec3(3, 2, 5));
        // With gravity off the tank keeps its height, as these scenes have no ground under it.
        tank.addComponent<tf::Rigidbody>().setUseGravity(false);
        return tank;
    }

    // The level controller of a bare scene, told which tank is the player's.
    Level_Manger& addLevel(tf::GameObject& tank)
    {
        // The scope stays open until the tank reference and the panels are in place, and closes on
        // return.
        tf::Engine::BuildScope build;
        Level_Manger& level = tf::createObject("Level_Manger").addComponent<Level_Manger>();
        level.PlayerTank = tf::Ref<tf::GameObject>(tank);
        // Seven panels are needed because index 6 carries the Animator for the hit flash; index 0
        // is the one the respawn is expected to leave active.
        for (int i = 0; i < 7; ++i) {
            level.AllPanels.emplace_back(tf::createObject("Panel" + std::to_string(i)));
        }
        level.AllPanels[6]->addComponent<tf::Animator>();
        return level;
    }

    // Game times at which a new enemy shell appeared, over the given run.
    std::vector<float> shotTimes(float seconds)
    {
        std::vector<float> times;
        // A shot is recognised by the static instance changing to another shell, so a shell
        // already there when the run begins is not counted. The check runs once per 0.02 s frame:
        // times are exact only to a frame, and two shells appearing in the same frame would count
        // as one.
        tf::Ref<EbulletExplusion> last = EbulletExplusion::instance;
        const double until = tf::Time::timeAsDouble() + seconds;
        while (tf::Time::timeAsDouble() < until) {
            frames(1, 0.02f);
            if (!(EbulletExplusion::instance == last)) {
                last = EbulletExplusion::instance;
                times.push_back(tf::Time::time());
            }
        }
        return times;
    }

    // An enemy shell dropped where it overlaps the player's tank.
    static void shellAt(const tf::Vec3& at) { tf::instantiate(*enemyShell(), at); }

    // Arcade wave 55 with the player at the origin and one enemy far off in the wave's list,
    // firing half a second after it is allowed to.
    struct Wave55 {
        // The members only point at objects held by the engine, so a test that builds several
        // waves has to destroy them itself.
        tf::GameObject* tank;
        Level_Manger* level;
        tf::GameObject* levelObject;
        RecordingWave* wave;
        TestEnemy enemy;
    };
    Wave55 addWave55()
    {
        // The level number is stored before the scene is built, so it already reads 55 when the
        // frame at the end runs.
        setLevel(55);
        tf::GameObject& tank = addPlayer({0, 1, 0});
        Level_Manger& level = addLevel(tank);
        tf::GameObject& levelObject = tf::createObject("Level55");
        // All 55 entries refer to the same object, so whichever one the respawn switches on,
        // levelObject shows it.
        level.levels.assign(55, tf::Ref<tf::GameObject>(levelObject));
        level.fireeffect.emplace_back(tf::createObject("FireEffect"));
        RecordingWave& wave = addWave();
        EnemyData data = enemyData(1);
        data.waitForStart = 0.5f;
        TestEnemy e = addEnemy(data, {0, 0, 300});
        wave.enemies.emplace_back(*e.root);
        frames(1);
        return {&tank, &level, &levelObject, &wave, e};
    }
};

TEST_F(EnemyFireTest, TurretFiresEveryWaitForStartPlusFivePointThreeSeconds)
{
    for (float wait : {1.7f, 0.5f}) {
        SCOPED_TRACE("waitForStart " + std::to_string(wait));
        // Both rounds run in one engine; without the reset, gotyou and the last shell would carry
        // over from the first round into the second.
        tf::StaticReset::resetAll();
        EnemyData data = enemyData(1);
        data.waitForStart = wait;
        data.rangeRadius = 60;
        TestEnemy e = addEnemy(data, {0, 0, 0});
        tf::GameObject& player = addPlayer({0, 1, 300}); // far outside the range and the shells
        frames(1);
        player.transform().setPosition({0, 1, 30});
        const float entered = tf::Time::time();
        // For a wait of 1.7 s the period is 7.0 s: shots are due 1.7, 8.7 and 15.7 s after entry,
        // the run ends at 19.2 s and a fourth would come at 22.7 s. For 0.5 s the period is 5.8 s.
        const float period = wait + 5.3f;
        // Three shots, and half a period more: a fourth would be late by that much.
        const std::vector<float> times = shotTimes(wait + 2.5f * period);
        ASSERT_EQ(times.size(), 3u);
        // Each of a cycle's four waits ends on a frame boundary (0.02 s here).
        const float frameSlack = 4 * 0.02f + 0.005f;
        // Only the first wait precedes this shot, so it gets about two frames of tolerance; the
        // full periods get 0.085 s.
        EXPECT_NEAR(times[0] - entered, wait, 0.045f);
        EXPECT_NEAR(times[1] - times[0], period, frameSlack);
        EXPECT_NEAR(times[2] - times[1], period, frameSlack);
        EXPECT_TRUE(EnemyShooting::gotyou);
        tf::destroy(*e.root);
        tf::destroy(player);
        frames(1);
    }
}

TEST_F(EnemyFireTest, LeavingTheRangeCancelsThePendingShot)
{
    EnemyData data = enemyData(1);
    data.waitForStart = 1;
    data.rangeRadius = 40;
    addEnemy(data, {0, 0, 0});
    tf::GameObject& player = addPlayer({0, 1, 20});
    frames(1);
    // The tank leaves about halfway through the 1 s wait, while the shot is still pending. The 3 s
    // watched afterwards run well past the moment it would have been fired.
    run(0.5f);
    player.transform().setPosition({0, 1, 300});
    EXPECT_TRUE(shotTimes(3).empty());
    EXPECT_FALSE(EnemyShooting::gotyou);
}

TEST_F(EnemyFireTest, TurretWithoutFirePermissionTurnsButNeverFires)
{
    EnemyData data = enemyData(1);
    data.startShoot = false;
    data.rangeRadius = 40;
    TestEnemy e = addEnemy(data, {0, 0, 0});
    tf::GameObject& player = addPlayer({300, 1, 0});
    frames(1); // the turret's start clears gotyou: the player comes in range after it
    player.transform().setPosition({20, 1, 0});
    EXPECT_TRUE(shotTimes(8).empty());
    EXPECT_TRUE(EnemyShooting::gotyou);
    // Enemies are built facing +Z, where forward x is 0, so a value above 0.9 means the turret has
    // turned to within about 26 degrees of +X.
    EXPECT_GT(e.turret->transform().forward().x, 0.9f) << "faces the player on +X";
}

TEST_F(EnemyFireTest, TurretWithoutAShellLogsAndNeverFires)
{
    EnemyData data = enemyData(1);
    data.rangeRadius = 40;
    TestEnemy e = addEnemy(data, {0, 0, 0});
    // The shell is taken away before the first frame, so the turret starts without one.
    e.turret->getComponentInChildren<EnemyShooting>()->projectile.reset();
    tf::GameObject& player = addPlayer({300, 1, 0});
    frames(1); // the turret's start clears gotyou: the player comes in range after it
    player.transform().setPosition({20, 1, 0});
    tf::EngineLog::setEcho(false);
    EXPECT_TRUE(shotTimes(12).empty());
    tf::EngineLog::setEcho(true);
    bool said = false;
    // The message is looked for in the stored lines, so it has to be recorded there even while
    // echo is off.
    for (const std::string& line : tf::EngineLog::lines()) {
        said = said || line.find("has no shell") != std::string::npos;
    }
    EXPECT_TRUE(said);
}

TEST_F(EnemyFireTest, PlayerFallsToTheTwentyNinthContactFromOneFifty)
{
    tf::GameObject& tank = addPlayer({0, 1, 0});
    addLevel(tank);
    frames(1);
    ASSERT_FLOAT_EQ(EbulletExplusion::PHealth, 150);
    // Each contact costs 5 health: 28 of them take 140 from 150 and leave 10. The 29th leaves 5,
    // and that already destroys the player; health does not have to reach 0. The exact 10 also
    // requires that a shell still overlapping the tank is not counted again on later frames.
    for (int contact = 1; contact <= 28; ++contact) {
        shellAt({0, 1, 0});
        frames(1);
    }
    EXPECT_FLOAT_EQ(EbulletExplusion::PHealth, 10);
    EXPECT_FALSE(EbulletExplusion::fail);
    EXPECT_TRUE(Level_Manger::isNotFail);
    shellAt({0, 1, 0});
    frames(2);
    EXPECT_FLOAT_EQ(EbulletExplusion::PHealth, 5);
    EXPECT_TRUE(EbulletExplusion::fail);
    EXPECT_FALSE(Level_Manger::isNotFail);
    // Destruction leaves the body kinematic, which the respawn has to undo.
    EXPECT_TRUE(tank.getComponent<tf::Rigidbody>()->isKinematic());
}

TEST_F(EnemyFireTest, ContactInTheShellsFirstStepFlashesAndExplodes)
{
    tf::GameObject& tank = addPlayer({0, 1, 0});
    Level_Manger& level = addLevel(tank);
    tf::Animator& flash = *level.AllPanels[6]->getComponent<tf::Animator>();
    // The clips hold nothing but a name, since the test only reads which state is current. The
    // second state must keep this exact name, as it is the one a hit plays.
    flash.addState("idle", std::make_shared<tf::AnimationClip>("idle"));
    flash.addState("Panel animation", std::make_shared<tf::AnimationClip>("flash"));
    frames(1);
    // Created overlapping the tank: the contact comes in the physics step before its start.
    tf::GameObject& shell = tf::instantiate(*enemyShell(), {0, 1, 0});
    frames(1);
    EXPECT_FLOAT_EQ(EbulletExplusion::PHealth, 145);
    EXPECT_EQ(flash.currentState(), "Panel animation");
    EXPECT_TRUE(shell.transform().find("Explosion")->gameObject().activeSelf());
    // A hit on the player hides only the mesh and keeps the Hit object, whereas a hit on an
    // obstacle removes Hit altogether.
    EXPECT_FALSE(shell.transform().find("Hit/Mesh")->gameObject().activeSelf());
}

TEST_F(EnemyFireTest, NewShellClearsFailAndDestroysThePlayerOnceMore)
{
    tf::GameObject& tank = addPlayer({0, 1, 0});
    addLevel(tank);
    frames(1);
    // One contact away from destruction: 10 less 5 gives the 5 at which the player fails.
    EbulletExplusion::PHealth = 10;
    shellAt({0, 1, 0});
    frames(2);
    ASSERT_TRUE(EbulletExplusion::fail);
    tf::Ref<EbulletExplusion> first = EbulletExplusion::instance;

    // A shell far from the player: its start clears fail, its frame finds the health at 5.
    Level_Manger::isNotFail = true;
    shellAt({0, 1, 100});
    frames(1);
    ASSERT_FALSE(EbulletExplusion::instance == first);
    EXPECT_TRUE(EbulletExplusion::instance->checkFail);
    // The flag was raised by hand after the first destruction, so finding it lowered shows that
    // the second shell carried out the destruction again, without touching the tank.
    EXPECT_FALSE(Level_Manger::isNotFail);
    EXPECT_TRUE(EbulletExplusion::fail);

    // With the health back above 5, a new shell only clears the flag.
    EbulletExplusion::PHealth = 150;
    shellAt({0, 1, 200});
    frames(1);
    EXPECT_FALSE(EbulletExplusion::fail);
}

TEST_F(EnemyFireTest, ShellThatStruckThePlayerFliesOnHiddenAndStrikesAgain)
{
    tf::GameObject& tank = addPlayer({0, 1, 0});
    addLevel(tank);
    frames(1);
    tf::GameObject& shell = tf::instantiate(*enemyShell(), {0, 1, -10});
    shell.getComponent<tf::Rigidbody>()->setVelocity({0, 0, 20});
    // At 20 units a second the shell goes from z -10 to about 10, right through the tank, whose
    // box reaches 2.5 units either side of the origin.
    run(1);
    EXPECT_FLOAT_EQ(EbulletExplusion::PHealth, 145);
    EXPECT_FALSE(shell.transform().find("Hit/Mesh")->gameObject().activeSelf());
    EXPECT_GT(shell.transform().position().z, 5) << "it flew on";
    // Placed 10 units ahead of the shell, the tank is crossed again within the next second and
    // loses another 5.
    tank.transform().setPosition({0, 1, shell.transform().position().z + 10});
    run(1);
    EXPECT_FLOAT_EQ(EbulletExplusion::PHealth, 140);
}

TEST_F(EnemyFireTest, ObstacleEndsTheShellUnlessThePlayerIsDestroyed)
{
    for (bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "player destroyed" : "player alive");
        tf::StaticReset::resetAll();
        tf::GameObject& wall = tf::createObject("Wall");
        wall.setTag("OB");
        wall.addComponent<tf::BoxCollider>(tf::Vec3(4));
        tf::GameObject& shell = tf::instantiate(*enemyShell(), {0, 0, -6});
        frames(1);
        // This has to follow the frame above, because the shell's start clears fail and would wipe
        // a value set earlier.
        EbulletExplusion::fail = failed;
        shell.getComponent<tf::Rigidbody>()->setVelocity({0, 0, 20});
        run(0.5f);
        tf::Transform* hit = shell.transform().find("Hit");
        // With the player already destroyed the obstacle has no effect: Hit stays and the
        // explosion remains hidden.
        EXPECT_EQ(hit == nullptr, !failed);
        EXPECT_EQ(shell.transform().find("Explosion")->gameObject().activeSelf(), !failed);
        tf::destroy(shell);
        tf::destroy(wall);
        frames(1);
    }
}

// At full speed a shell moves 2.4 units a step, more than a 1.2-unit barrier and the shell
// together: wherever the steps fall, the shell still bursts on it.
TEST_F(EnemyFireTest, FullSpeedShellBurstsOnAThinBarrier)
{
    // The eight starts lie 0.3 units apart, from z -6 to -8.1. Together they sample a whole
    // 2.4-unit step, so the barrier is met at every stage of a step to within 0.3 units.
    for (int phase = 0; phase < 8; ++phase) {
        SCOPED_TRACE("start offset " + std::to_string(0.3f * phase));
        tf::StaticReset::resetAll();
        tf::GameObject& barrier = tf::createObject("Barrier");
        barrier.setTag("OB");
        barrier.addComponent<tf::BoxCollider>(tf::Vec3(6, 2, 1.2f));
        tf::GameObject& shell = tf::instantiate(*enemyShell(), {0, 0, -6 - 0.3f * phase});
        frames(1);
        shell.getComponent<tf::Rigidbody>()->setVelocity({0, 0, EnemyShooting::kShellSpeed});
        run(0.2f);
        EXPECT_EQ(shell.transform().find("Hit"), nullptr);
        EXPECT_TRUE(shell.transform().find("Explosion")->gameObject().activeSelf());
        tf::destroy(shell);
        tf::destroy(barrier);
        frames(1);
    }
}

TEST_F(EnemyFireTest, ShellBodyIsRemovedTenSecondsAfterItStarts)
{
    // A Ref tests false once its object is destroyed, so it can still be asked after the removal;
    // a plain reference could not.
    tf::Ref<tf::GameObject> shell(tf::instantiate(*enemyShell(), {0, 50, 0}));
    run(9.9f);
    EXPECT_TRUE(shell);
    run(0.2f);
    EXPECT_FALSE(shell);
}

TEST_F(EnemyFireTest, ShellBodyThatStruckAnObstacleIsStillRemovedAtTenSeconds)
{
    tf::GameObject& wall = tf::createObject("Wall");
    wall.setTag("OB");
    wall.addComponent<tf::BoxCollider>(tf::Vec3(4));
    tf::Ref<tf::GameObject> shell(tf::instantiate(*enemyShell(), {0, 0, -6}));
    frames(1);
    shell->getComponent<tf::Rigidbody>()->setVelocity({0, 0, 20});
    run(0.5f);
    ASSERT_TRUE(shell);
    ASSERT_EQ(shell->transform().find("Hit"), nullptr);
    // The explosion stays on show on the body after the hit volume has gone.
    EXPECT_TRUE(shell->transform().find("Explosion")->gameObject().activeSelf());
    // With the frame and the 0.5 s before it, this brings the shell to just over 9.8 s, still
    // short of ten; the last 0.3 s takes it past.
    run(9.3f);
    EXPECT_TRUE(shell);
    run(0.3f);
    EXPECT_FALSE(shell);
}

TEST_F(EnemyFireTest, RespawnRestoresOneFiftyAndTheWavesFireTwoSecondsLater)
{
    const Wave55 w = addWave55();
    tf::GameObject& tank = *w.tank;
    Level_Manger& level = *w.level;
    tf::GameObject& levelObject = *w.levelObject;
    EbulletExplusion::PHealth = 200 - 39 * 5; // a 200 start, down to 5
    shellAt({0, 1, 100});
    run(2.5f);
    ASSERT_TRUE(EbulletExplusion::fail);
    // Switched off by hand, so that finding it active later proves the respawn turned it on.
    levelObject.setActive(false);

    EbulletExplusion::instance->respawn();
    // The respawn gives a fixed 150, even though this player is taken to have started with 200.
    EXPECT_FLOAT_EQ(EbulletExplusion::PHealth, 150);
    EXPECT_FALSE(EbulletExplusion::fail);
    EXPECT_TRUE(Level_Manger::isNotFail);
    EXPECT_TRUE(levelObject.activeSelf());
    EXPECT_FALSE(tank.getComponent<tf::Rigidbody>()->isKinematic());
    EXPECT_TRUE(level.AllPanels[0]->activeSelf());
    EXPECT_TRUE(shotTimes(2.2f).empty()) << "no fire before 2 s";
    EXPECT_TRUE(EnemyShooting::gotyou);
    // Fire is allowed again after 2 s and the enemy then waits its own 0.5 s, so the shot is due
    // at about 2.5 s, inside this window from 2.2 to 2.8 s.
    EXPECT_EQ(shotTimes(0.6f).size(), 1u);
}

TEST_F(EnemyFireTest, RespawnOutlivesTheShellItWasCalledOn)
{
    // Seconds from the last shell's start to the reward: still live, removed within the 2 s
    // before fire resumes, and removed before the reward.
    for (float rewardAt : {2.5f, 9.0f, 11.0f}) {
        SCOPED_TRACE("reward at " + std::to_string(rewardAt));
        tf::StaticReset::resetAll();
        const Wave55 w = addWave55();
        tf::GameObject& tank = *w.tank;
        tf::GameObject& levelObject = *w.levelObject;
        EbulletExplusion::PHealth = 5;
        shellAt({0, 1, 100});
        run(rewardAt);
        ASSERT_TRUE(EbulletExplusion::fail);
        // The shell's body lasts ten seconds, so the instance is gone only in the 11 s round. This
        // also relies on the wave's enemy not firing before the respawn, since a newer shell would
        // take over the instance.
        ASSERT_EQ(static_cast<bool>(EbulletExplusion::instance), rewardAt < 10);
        levelObject.setActive(false);

        // The static call needs no shell, which the 11 s round depends on. In the 9 s round the
        // shell disappears about 1 s into the 2 s delay, so the delay must not end with it.
        EbulletExplusion::respawnPlayer();
        EXPECT_FLOAT_EQ(EbulletExplusion::PHealth, 150);
        EXPECT_FALSE(EbulletExplusion::fail);
        EXPECT_TRUE(Level_Manger::isNotFail);
        EXPECT_TRUE(levelObject.activeSelf());
        EXPECT_FALSE(tank.getComponent<tf::Rigidbody>()->isKinematic());
        EXPECT_TRUE(shotTimes(2.2f).empty()) << "no fire before 2 s";
        EXPECT_EQ(shotTimes(0.6f).size(), 1u);
        tf::destroy(w.level->gameObject());
        tf::destroy(levelObject);
        tf::destroy(tank);
        tf::destroy(*w.enemy.root);
        tf::destroy(w.wave->gameObject());
        frames(1);
    }
}

TEST_F(EnemyFireTest, DestroyedPlayerTellsTheAdServiceWhetherItIsOnline)
{
    for (bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "network as found");
        tf::StaticReset::resetAll();
        tf::Application::setForceOffline(offline);
        // The expected answer is read from the platform, so the second round holds on a machine
        // with or without a network.
        const bool online = tf::Application::internetReachability() !=
                            tf::Application::Reachability::NotReachable;
        setLevel(52);
        tf::GameObject& tank = addPlayer({0, 1, 0});
        Level_Manger& level = addLevel(tank);
        Ads_Manager& ads = tf::createObject("Ads").addComponent<Ads_Manager>();
        frames(1); // the service's start takes its own reachability reading
        // Set to the opposite of the truth, so only a fresh report after the destruction can make
        // it correct.
        ads.isInternet = !online;
        EbulletExplusion::PHealth = 5;
        shellAt({0, 1, 100});
        run(1.9f);
        EXPECT_EQ(ads.isInternet, !online) << "not before the 2 s";
        run(0.2f);
        EXPECT_EQ(ads.isInternet, online);
        tf::destroy(level.gameObject());
        tf::destroy(tank);
        tf::destroy(ads.gameObject());
        frames(1);
    }
    tf::Application::setForceOffline(false);
}

TEST_F(EnemyFireTest, ArcadeHealthOfferFollowsEachHit)
{
    setLevel(52);
    tf::GameObject& tank = addPlayer({0, 1, 0});
    Level_Manger& level = addLevel(tank);
    tf::GameObject& offer = tf::createObject("AdHealth");
    level.AdHealth = tf::Ref<tf::GameObject>(offer);
    frames(1);
    // Two hits bring 85 to 80 and then 75. The offer appears only below 80, so the first hit
    // checks the limit itself and the second the value just under it.
    EbulletExplusion::PHealth = 85;
    for (float expected : {80.0f, 75.0f}) {
        tf::instantiate(*enemyShell(), {0, 1, -10})
            .getComponent<tf::Rigidbody>()
            ->setVelocity({0, 0, 40});
        // Half a second at 40 units a second covers 20 units, enough to carry the shell from z -10
        // through the tank.
        run(0.5f);
        EXPECT_FLOAT_EQ(EbulletExplusion::PHealth, expected);
        EXPECT_EQ(offer.activeSelf(), expected < 80);
    }
    EbulletExplusion::PHealth = 120; // a pickup: the offer stays until the next hit
    EXPECT_TRUE(offer.activeSelf());
    tf::instantiate(*enemyShell(), {0, 1, -10})
        .getComponent<tf::Rigidbody>()
        ->setVelocity({0, 0, 40});
    run(0.5f);
    // The hit takes 120 to 115, back above the limit, and only then is the offer withdrawn.
    EXPECT_FALSE(offer.activeSelf());
}

} // namespace
} // namespace game::test
