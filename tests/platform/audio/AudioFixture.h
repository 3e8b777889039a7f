/*
 * Gives the audio tests a fresh engine, a way to step it by fixed frames, and helpers that build
 * clips of a constant sample value and sources to play them. Constant samples make rendered output
 * easy to predict from the gains alone.
 */
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"

namespace tf::test {

// An engine with the silent audio backend and frames of 0.02 s of real time.
class AudioFixture : public ::testing::Test {
protected:
    AudioFixture()
    {
        // Static state is cleared before the engine is built, so nothing left by an earlier test
        // reaches it.
        StaticReset::resetAll();
        EngineLog::clear();
        EngineLog::setEcho(false);
        engine = std::make_unique<Engine>();
    }
    ~AudioFixture() override
    {
        // The engine goes first, while the static state its objects may use is still in place;
        // only then is that state reset.
        engine.reset();
        Time::setTimeScale(1);
        StaticReset::resetAll();
        EngineLog::setEcho(true);
    }

    void frames(int n, float dt = 0.02f)
    {
        for (int i = 0; i < n; ++i) {
            engine->step(dt);
        }
    }

    // A mono clip of constant value, seconds long.
    static AudioClipPtr constantClip(float seconds, float value = 0.5f)
    {
        // The sample count is truncated to a whole number; with one channel, samples and frames
        // are the same count.
        const auto n = static_cast<std::size_t>(seconds * AudioClip::sampleRate);
        return std::make_shared<const AudioClip>("constant", 1, std::vector<float>(n, value));
    }

    // Creates a new object on every call and does not start the source; the tests set its fields
    // first and then call play().
    AudioSource& source(AudioClipPtr clip, const Vec3& at = Vec3(0))
    {
        GameObject& o = createObject("source");
        o.transform().setPosition(at);
        AudioSource& s = o.addComponent<AudioSource>();
        s.clip = std::move(clip);
        return s;
    }

    std::unique_ptr<Engine> engine;
};

} // namespace tf::test
