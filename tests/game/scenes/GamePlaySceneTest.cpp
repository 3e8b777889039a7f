#include <string>

#include <gtest/gtest.h>

#include "game/enemies/EnemyActive.h"
#include "game/enemies/EnemyShooting.h"
#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"

namespace game::test {
namespace {

using GamePlaySceneTest = GamePlaySceneFixture;

TEST_F(GamePlaySceneTest, EachArcadeWaveObjectCarriesItsWaveWithTheEnemiesInOrder)
{
    struct Case {
        int level;
        bool wave;
    };
    const Case cases[] = {{50, false}, {51, true}, {60, true}, {70, true}};
    for (const Case& c : cases) {
        Level_Manger& m = open(c.level);
        tf::GameObject& levelObject = *m.levels[std::size_t(c.level - 1)];
        const tf::Ref<EnemyActive> wave = levelObject.getComponent<EnemyActive>();
        ASSERT_EQ(bool(wave), c.wave) << c.level;
        if (!c.wave) {
            continue;
        }
        EXPECT_EQ(EnemyActive::instance.get(), wave.get()) << c.level;
        ASSERT_FALSE(wave->enemies.empty()) << c.level;
        for (std::size_t i = 0; i < wave->enemies.size(); ++i) {
            EXPECT_EQ(wave->enemies[i]->parent(), &levelObject) << c.level << " enemy " << i;
            EXPECT_EQ(wave->enemies[i]->name(), "E" + std::to_string(i + 1))
                << c.level << " enemy " << i;
        }
    }
}

TEST_F(GamePlaySceneTest, ArcadeRespawnGivesThePresentEnemiesTheirFireBack)
{
    // Wave 60 holds enemies 8 to 10 from the start.
    Level_Manger& m = open(60);
    run(1);
    m.showRespawnPanel();
    EnemyShooting::gotyou = false;
    const tf::Ref<EnemyActive> wave = EnemyActive::instance;
    ASSERT_TRUE(wave);
    for (const auto& enemy : wave->enemies) {
        EnemyShooting& fire = *enemy->getComponentInChildren<EnemyShooting>(true);
        fire.notShoot = true;
        fire.startShoot = false;
    }
    m.reward();
    run(2.2f);
    EXPECT_TRUE(EnemyShooting::gotyou);
    int present = 0;
    for (const auto& enemy : wave->enemies) {
        const EnemyShooting& fire = *enemy->getComponentInChildren<EnemyShooting>(true);
        const bool active = enemy->activeInHierarchy();
        present += active ? 1 : 0;
        EXPECT_EQ(fire.startShoot, active) << enemy->name();
        EXPECT_EQ(fire.notShoot, !active) << enemy->name();
    }
    EXPECT_EQ(present, 3);
}

} // namespace
} // namespace game::test
