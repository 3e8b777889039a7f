#include <vector>

#include <gtest/gtest.h>

#include "game/detection/DetectionFixture.h"
#include "game/detection/FlameJet.h"
#include "game/enemies/EnemySlotStatics.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"

namespace game::test {
namespace {

class FlameJetTest : public DetectionFixture {
protected:
    FlameJetTest()
    {
        tf::Engine::BuildScope build;
        tf::GameObject& o = tank->addChild("FlameParticles");
        particles = &o.addComponent<tf::ParticleSystem>(tf::ParticlePresets::flameJet());
        jet = &o.addComponent<FlameJet>();
        jet->detector = *detect;
    }

    // An enemy of the slot seen by the held flame at distance z straight ahead.
    void burning(int slot, float z, bool dead = false)
    {
        Target t = enemy("E" + std::to_string(slot));
        t.object->transform().setPosition({0, 0, z});
        detect->onTriggerStay(*t.collider);
        *enemySlotFields(slot).flame = true;
        *enemySlotFields(slot).dead = dead;
    }

    // Where the average particle ends its life.
    float thrownTo() const
    {
        const tf::ParticleSettings& s = particles->settings;
        return 0.25f * (s.speedMin + s.speedMax) * (s.lifetimeMin + s.lifetimeMax);
    }

    tf::ParticleSystem* particles = nullptr;
    FlameJet* jet = nullptr;
};

// The jet reaches the farthest enemy the flame burns, and no farther than the volume; dead or
// unseen slots do not stretch it.
TEST_F(FlameJetTest, ReachesTheFarthestEnemyItBurns)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, float>> burningAt;
        int deadSlot;
        float reach;
    };
    const std::vector<Case> cases{
        {"nothing burning: a short tongue", {}, 0, 14},
        {"one enemy far out", {{3, 60}}, 0, 60},
        {"the farthest of two", {{3, 40}, {5, 90}}, 0, 90},
        {"a wreck does not count", {{3, 40}, {5, 90}}, 5, 40},
        {"never past the detection volume", {{4, 400}}, 0, 150},
        {"an enemy closer than the tongue keeps the tongue", {{6, 5}}, 0, 14},
    };
    Level_Manger& m = controller();
    m.stopFire = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetEnemySlotStatics();
        for (const auto& [slot, z] : c.burningAt) {
            burning(slot, z, slot == c.deadSlot);
        }
        particles->play();
        jet->update();
        EXPECT_NEAR(thrownTo(), c.reach, 0.5f);
        EXPECT_LT(particles->settings.coneAngle, 12.0f);
    }
}

} // namespace
} // namespace game::test
