/*
 * Listens to the tank's engine and brake sounds by reading the state of their audio sources. The
 * tank is driven, braked or switched off through the stick and its controller, and after some
 * frames the tests compare pitch, volume and playing state with the fields of the sounds
 * component.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/kits/TankController.h"
#include "platform/kits/TankSounds.h"

#include "KitFixture.h"

namespace tf::test {
namespace {

class TankSoundsTest : public KitFixture {
protected:
    // The short run gives the component time to set up its sources, which the tests then read at
    // idle.
    TankSoundsTest() : sounds(*tank.root->getComponent<TankSounds>()) { run(0.3f); }

    TankSounds& sounds;
};

TEST_F(TankSoundsTest, SourcesAre3DWithTheKitDistances)
{
    for (AudioSource* s : {sounds.idleSource(), sounds.runningSource(), sounds.brakeSource()}) {
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
        EXPECT_FLOAT_EQ(s->minDistance, 5.0f);
        EXPECT_FLOAT_EQ(s->maxDistance, 50.0f);
        EXPECT_TRUE(s->loop);
    }
}

TEST_F(TankSoundsTest, EnginePitchAndVolumeFollowTheSpeed)
{
    AudioSource& running = *sounds.runningSource();
    EXPECT_TRUE(running.isPlaying());
    // At rest the running sound already plays, at its lowest pitch; speed only raises it.
    EXPECT_NEAR(running.pitch(), sounds.minEnginePitch, 0.02f);
    EXPECT_NEAR(sounds.idleSource()->volume(), sounds.idleVolume, 0.02f);
    holdStick(0, -80);
    run(3);
    EXPECT_NEAR(running.pitch(), sounds.maxEnginePitch, 0.05f);
    // The volume at full speed is the lower of the two settings, while the idle sound fades out
    // almost wholly.
    EXPECT_NEAR(running.volume(), std::min(sounds.runningVolume, sounds.maxEngineVolume), 0.02f);
    EXPECT_LT(sounds.idleSource()->volume(), 0.05f);
}

TEST_F(TankSoundsTest, GameValuesReplaceTheKitsAndBrakeSoundsWhileBraking)
{
    // Written after the component has started, so they take effect only because the fields are
    // read while it runs and not copied once at setup.
    sounds.runningVolume = 0.2f;
    sounds.maxEnginePitch = 1.0f;
    holdStick(0, -80);
    run(3);
    EXPECT_NEAR(sounds.runningSource()->volume(), 0.2f, 1e-4f);
    EXPECT_NEAR(sounds.runningSource()->pitch(), 1.0f, 0.03f);
    EXPECT_FALSE(sounds.brakeSource()->isPlaying());
    // The stick is still held, so the brake alone must set the sound off.
    tank.controller->setBrake(true);
    frames(2);
    EXPECT_TRUE(sounds.brakeSource()->isPlaying());
}

TEST_F(TankSoundsTest, EngineOffIsSilentAndAStartPlaysOnce)
{
    tank.controller->stopEngine();
    frames(1);
    EXPECT_FALSE(sounds.runningSource()->isPlaying());
    EXPECT_FALSE(sounds.idleSource()->isPlaying());
    // Set before the start, because the start sound is checked after a single frame.
    sounds.engineStartVolume = 0.5f;
    tank.controller->startEngine();
    frames(1);
    ASSERT_NE(sounds.engineStartSource(), nullptr);
    EXPECT_TRUE(sounds.engineStartSource()->isPlaying());
    EXPECT_FLOAT_EQ(sounds.engineStartSource()->volume(), 0.5f);
    EXPECT_FLOAT_EQ(sounds.engineStartSource()->minDistance, 5.0f);
}

} // namespace
} // namespace tf::test
