#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"

namespace {

// Everything the game can play: the effects made with the bank and both music loops.
void BM_Audio_SynthesiseBank(benchmark::State& state)
{
    for (auto _ : state) {
        const tf::SoundBank bank = tf::SoundBank::synthesise();
        // Sounds are made the first time they are read.
        for (const std::string& name : bank.names()) {
            benchmark::DoNotOptimize(bank.get(name)->samples().data());
        }
    }
}
BENCHMARK(BM_Audio_SynthesiseBank)->Unit(benchmark::kMillisecond);

// What start-up pays: the effects, without the music.
void BM_Audio_SynthesiseEffects(benchmark::State& state)
{
    for (auto _ : state) {
        const tf::SoundBank bank = tf::SoundBank::synthesise();
        for (const std::string& name : bank.names()) {
            if (name.rfind("music_", 0) != 0) {
                benchmark::DoNotOptimize(bank.get(name)->samples().data());
            }
        }
    }
}
BENCHMARK(BM_Audio_SynthesiseEffects)->Unit(benchmark::kMillisecond);

// One 512-frame device block with 32 voices at uneven pitches (a busy battle).
void BM_Audio_MixBlock(benchmark::State& state)
{
    const tf::SoundBank& bank = tf::SoundBank::shared();
    tf::Mixer mixer;
    const char* names[] = {"engine_idle", "engine_running", "explosion", "music_battle"};
    for (int i = 0; i < 32; ++i) {
        tf::VoiceParams p;
        p.loop = true;
        p.pitch = 0.7f + 0.02f * static_cast<float>(i);
        p.gainLeft = p.gainRight = 0.1f;
        mixer.play(bank.get(names[i % 4]), p);
    }
    std::vector<float> out(2 * 512);
    for (auto _ : state) {
        mixer.render(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Audio_MixBlock)->Unit(benchmark::kMicrosecond);

} // namespace
