#include <cstdlib>

#include "AudioFixture.h"

namespace tf::test {
namespace {

using AudioDeviceTest = AudioFixture;

// SDL's dummy driver consumes audio without a sound card, so the SDL_mixer path runs here too.
TEST_F(AudioDeviceTest, DeviceOpensPlaysAndClosesOnTheDummyDriver)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem& audio = AudioSystem::get();
    if (!audio.openDevice()) {
        GTEST_SKIP() << "SDL could not open its dummy audio driver: " << EngineLog::lines().back();
    }
    EXPECT_TRUE(audio.deviceOpen());
    AudioSource& s = source(constantClip(5));
    s.loop = true;
    s.play();
    frames(3);
    EXPECT_TRUE(s.isPlaying());
    audio.closeDevice();
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_TRUE(audio.openDevice()) << "reopens after closing";
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
} // namespace tf::test
