/*
 * Renders sound effects in code, each call building a fresh mono clip from oscillators, noise,
 * filters and envelopes. A recipe fills a buffer sample by sample, in many cases through a shared
 * helper for motors, blasts or runs of notes, then hands it to a finishing step that sets its
 * peak. Sustained sounds render slightly more than their loop length and use the surplus to close
 * the seam, while one-off sounds get faded ends. Because the peak is set last, the gains inside a
 * recipe matter only relative to each other.
 */
#include "platform/audio/SoundRecipes.h"
#include "platform/audio/Synth.h"

namespace tf::sounds {

using namespace synth;

namespace {

// Scaling is the last change made to the samples. No edge fades are added here, so loops come
// straight to this function: a fade would be heard as a dip at every repeat.
AudioClipPtr mono(const char* name, Buffer samples, float peak)
{
    normalise(samples, peak);
    return std::make_shared<const AudioClip>(name, 1, std::move(samples));
}

// Fades 2 ms in and 20 ms out so that the sound neither starts nor stops with a step. The fades
// come before the scaling in mono, so peak is measured on the samples as they will be played.
AudioClipPtr oneShot(const char* name, Buffer samples, float peak)
{
    fadeEdges(samples, 0.002f, 0.02f);
    return mono(name, std::move(samples), peak);
}

// A diesel: a low saw and its octave, noise, low-passed, throbbing at the firing rate. Whole
// cycles of every periodic part fit the loop, and the noise is crossfaded shut.
Buffer engine(float hz, float throbHz, float noiseLevel, float cutoff, float seconds)
{
    const int loop = framesFor(seconds);
    // The extra 0.05 s is material for closeLoop to blend across the seam; noise does not repeat
    // by itself, so a bare cut would click.
    const int n = loop + framesFor(0.05f);
    Buffer out(static_cast<std::size_t>(n));
    Oscillator low(Wavetable::saw(), hz);
    Oscillator octave(Wavetable::saw(), 2 * hz, 0.25f);
    Oscillator throb(Wavetable::sine(), throbHz);
    Noise noise(11);
    LowPass lp(cutoff);
    LowPass rumble(120);
    for (float& s : out) {
        const float raw = low.next() + 0.35f * octave.next() + noiseLevel * noise.next();
        // With a sine between -1 and 1 the level swings from 0.4 to 1.0, so the motor pulses
        // without falling silent between beats.
        const float am = 0.7f + 0.3f * throb.next();
        // The rumble draws a noise value of its own instead of reusing the one in raw, so the two
        // layers are not filtered copies of the same noise.
        s = am * (lp.process(raw) + 0.6f * rumble.process(noise.next()));
    }
    closeLoop(out, loop);
    return out;
}

// Noise through a falling low-pass with a pitch-dropping thump under it.
Buffer blast(float seconds, float thumpHz, float bodyDecay, float brightness, std::uint32_t seed)
{
    const int n = framesFor(seconds);
    Buffer out(static_cast<std::size_t>(n));
    Noise noise(seed);
    LowPass body(brightness);
    LowPass rumble(90);
    Oscillator thump(Wavetable::sine());
    Envelope bodyEnv(0.003f, bodyDecay);
    Envelope thumpEnv(0.002f, 0.22f);
    const float cutoffFall = decayFactor(0.25f);
    const float sweepFall = decayFactor(0.08f);
    float cutoff = brightness;
    float sweep = 1;
    for (int i = 0; i < n; ++i) {
        // Closes in on 180 Hz by a fixed share of the remaining distance each sample, so
        // brightness should start above 180 for the sound to darken.
        cutoff = 180 + (cutoff - 180) * cutoffFall;
        // The cutoff is tracked on every sample but handed to the filter only on each 64th, which
        // spares recomputing the filter while the steps stay small.
        if (i % 64 == 0) {
            body.setCutoff(cutoff);
        }
        sweep *= sweepFall;
        // The pitch slides from thumpHz down towards 0.45 of it: 130 Hz heads for 58.5 Hz.
        thump.setFrequency(thumpHz * (0.45f + 0.55f * sweep));
        // One draw feeds the body, the rumble and the crack. The crack is this noise unfiltered
        // for the first 12 ms, giving the blast its hard front.
        const float nz = noise.next();
        const float crack = i < framesFor(0.012f) ? nz : 0.0f;
        out[static_cast<std::size_t>(i)] = bodyEnv.next() *
                                               (body.process(nz) + 1.5f * rumble.process(nz)) +
                                           thumpEnv.next() * thump.next() * 0.9f + 0.5f * crack;
    }
    return out;
}

// Notes one after another, each a soft tone with a bell-like decay.
Buffer phrase(std::initializer_list<float> notes, float spacing, float decay, float droop)
{
    const int step = framesFor(spacing);
    // Leaves one step plus four decays after the last note starts. For four notes at 0.14 s with a
    // decay of 0.3 s that is 0.56 + 1.2 = 1.76 s in all, the last note starting at 0.42 s.
    const int n = step * static_cast<int>(notes.size()) + framesFor(decay * 4);
    Buffer out(static_cast<std::size_t>(n));
    int index = 0;
    for (float note : notes) {
        const bool last = index == static_cast<int>(notes.size()) - 1;
        Oscillator tone(Wavetable::triangle(), noteHz(note));
        Oscillator shimmer(Wavetable::sine(), noteHz(note + 12));
        const float hz = noteHz(note);
        // The last note decays at half the speed of the others, so the phrase settles instead of
        // ending abruptly.
        Envelope env(0.006f, last ? decay * 2 : decay);
        const int start = step * index;
        for (int i = start; i < n && !env.finished(); ++i) {
            if (last && droop != 0) {
                tone.setFrequency(hz * (1 - droop * static_cast<float>(i - start) /
                                                static_cast<float>(n - start)));
            }
            out[static_cast<std::size_t>(i)] += env.next() * (tone.next() + 0.2f * shimmer.next());
        }
        ++index;
    }
    return out;
}

} // namespace

// In the 1 s loop the saw makes 42 cycles, its octave 84 and the throb 14. A new pitch or length
// must keep these whole, or the waveform jumps at the seam.
AudioClipPtr engineIdle()
{
    return mono("engine_idle", engine(42, 14, 0.3f, 380, 1.0f), 0.5f);
}

// Keeps the idle's ratio of throb to pitch, 66 / 3 = 22 as 42 / 3 = 14, while more noise and a
// higher cutoff make it sound harder at work.
AudioClipPtr engineRunning()
{
    return mono("engine_running", engine(66, 22, 0.5f, 750, 1.0f), 0.55f);
}

AudioClipPtr engineStart()
{
    const int n = framesFor(1.3f);
    Buffer out(static_cast<std::size_t>(n));
    Oscillator low(Wavetable::saw());
    Oscillator crank(Wavetable::sine(), 9);
    Noise noise(5);
    LowPass lp(420);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float rise = std::min(1.0f, t / 0.9f);
        // Climbs along a square curve from 18 Hz to 42 Hz at 0.9 s, slowly at first. It ends on
        // the pitch engineIdle uses, so the idle loop can follow without a jump in pitch.
        low.setFrequency(18 + 24 * rise * rise);
        // The starter's chatter dies away over a tenth of a second rather than stopping dead.
        const float depth = 0.45f * std::clamp((0.5f - t) / 0.1f, 0.0f, 1.0f);
        const float chatter = 1 - depth * (1 - crank.next());
        // Swells over the first 0.15 s and falls in a straight line over the last 0.2 s: at 1.2 s
        // the level is 0.5.
        const float level = std::min(1.0f, t / 0.15f) * (t > 1.1f ? (1.3f - t) / 0.2f : 1.0f);
        out[static_cast<std::size_t>(i)] = level * chatter *
                                           lp.process(low.next() + 0.4f * noise.next());
    }
    return oneShot("engine_start", std::move(out), 0.55f);
}

// The squeal makes 1800 * 0.8 = 1440 cycles in the loop and the wobble 5 * 0.8 = 4, so both meet
// themselves at the seam and only the hiss relies on the overlap.
AudioClipPtr brake()
{
    const int loop = framesFor(0.8f);
    Buffer out(static_cast<std::size_t>(loop + framesFor(0.05f)));
    Noise noise(21);
    BandPass hiss(2600, 1.6f);
    Oscillator squeal(Wavetable::sine(), 1800);
    Oscillator wobble(Wavetable::sine(), 5);
    for (float& s : out) {
        s = hiss.process(noise.next()) + 0.05f * squeal.next() * (0.6f + 0.4f * wobble.next());
    }
    closeLoop(out, loop);
    return mono("brake", std::move(out), 0.35f);
}

// The gun: a bright, hard crack and a short punch, with the slap of its echo off the street.
AudioClipPtr cannonShot()
{
    Buffer shot = blast(1.2f, 130, 0.16f, 5200, 3);
    Noise noise(31);
    const int crack = framesFor(0.03f);
    for (int i = 0; i < crack; ++i) {
        const float k = 1.0f - static_cast<float>(i) / static_cast<float>(crack);
        shot[static_cast<std::size_t>(i)] += 0.8f * k * k * noise.next();
    }
    const std::size_t echo = static_cast<std::size_t>(framesFor(0.11f));
    // Runs backwards so that shot[i - echo] has not yet been changed. Going forwards would feed
    // the echo into itself and give a chain of repeats instead of a single slap.
    for (std::size_t i = shot.size(); i-- > echo;) {
        shot[i] += 0.28f * shot[i - echo];
    }
    return oneShot("cannon", std::move(shot), 0.95f);
}

// A blast: a deep, long rumble, darker than the gun, with debris pattering down after it.
AudioClipPtr shellExplosion()
{
    Buffer boom = blast(2.8f, 52, 0.95f, 1900, 7);
    Noise noise(41);
    Noise when(43);
    BandPass grit(3400, 1.2f);
    const int start = framesFor(0.25f);
    const int end = framesFor(1.6f);
    float click = 0;
    for (int i = start; i < end && i < static_cast<int>(boom.size()); ++i) {
        // A second noise source picks the rare moments when a piece lands, so the timing is
        // independent of the grit's own sound. Later pieces are quieter, reaching zero at 1.6 s.
        if (when.next() > 0.9985f) {
            click = 0.35f *
                    (1.0f - static_cast<float>(i - start) / static_cast<float>(end - start));
        }
        // Each click halves in about 46 samples, short enough to be heard as a separate tick.
        click *= 0.985f;
        boom[static_cast<std::size_t>(i)] += click * grit.process(noise.next());
    }
    return oneShot("explosion", std::move(boom), 0.95f);
}

// Struck: a dull metallic clang of the hull ringing for a moment.
AudioClipPtr hullHit()
{
    const int n = framesFor(0.5f);
    Buffer out(static_cast<std::size_t>(n));
    // The three partials are not whole multiples of one another (1130 / 420 is about 2.7), which
    // makes the ring sound like metal rather than a musical note.
    Oscillator a(Wavetable::sine(), 420);
    Oscillator b(Wavetable::sine(), 1130);
    Oscillator c(Wavetable::sine(), 2270);
    Noise noise(47);
    Envelope ring(0.001f, 0.16f);
    Envelope knock(0.0005f, 0.02f);
    for (float& v : out) {
        const float r = ring.next();
        v = r * (0.5f * a.next() + 0.3f * b.next() + 0.15f * c.next()) +
            0.6f * knock.next() * noise.next();
    }
    fadeEdges(out, 0, 0.05f);
    return oneShot("hit", std::move(out), 0.8f);
}

AudioClipPtr enemyDestroyed()
{
    Buffer boom = blast(1.6f, 80, 0.45f, 2800, 13);
    // A bright two-note chime on top tells a kill from a miss; it ends inside the blast, so it
    // fades out instead of stopping mid-ring.
    Buffer chime = phrase({88, 95}, 0.11f, 0.22f, 0);
    fadeEdges(chime, 0, 0.1f);
    for (std::size_t i = 0; i < chime.size() && i < boom.size(); ++i) {
        boom[i] += 0.35f * chime[i];
    }
    return oneShot("enemy_destroyed", std::move(boom), 0.9f);
}

AudioClipPtr playerDestroyed()
{
    Buffer boom = blast(2.6f, 60, 0.9f, 3600, 17);
    const int n = static_cast<int>(boom.size());
    Oscillator fall(Wavetable::triangle());
    const float sweepFall = decayFactor(1 / 1.6f);
    const float levelFall = decayFactor(1 / 1.2f);
    float sweep = 1, level = 0.3f;
    for (int i = 0; i < n; ++i) {
        // The falling tone starts at 480 Hz and sinks towards 60 Hz; the constant 60 keeps it from
        // sliding to nothing.
        fall.setFrequency(420 * sweep + 60);
        boom[static_cast<std::size_t>(i)] += level * fall.next();
        sweep *= sweepFall;
        level *= levelFall;
    }
    return oneShot("player_destroyed", std::move(boom), 0.9f);
}

// Finished with mono and its own very short fades: the 20 ms fade-out in oneShot is longer than
// this whole 8 ms sound.
AudioClipPtr buttonClick()
{
    const int n = framesFor(0.008f);
    Buffer out(static_cast<std::size_t>(n));
    Oscillator tone(Wavetable::sine(), 2100);
    Oscillator over(Wavetable::sine(), 4200);
    for (int i = 0; i < n; ++i) {
        const float left = 1 - static_cast<float>(i) / static_cast<float>(n);
        out[static_cast<std::size_t>(i)] = left * left * (tone.next() + 0.3f * over.next());
    }
    fadeEdges(out, 0.0005f, 0.001f);
    return mono("click", std::move(out), 0.5f);
}

AudioClipPtr scopeZoom()
{
    const int n = framesFor(0.28f);
    Buffer out(static_cast<std::size_t>(n));
    Noise noise(31);
    BandPass band(600, 4);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        if (i % 32 == 0) {
            // Sweeps the band from 600 Hz up towards 3000 Hz, in steps small enough to pass for a
            // glide.
            band.set(600 + 2400 * t, 4);
        }
        // Half a sine as the level: silent at both ends and loudest in the middle, at 0.14 s.
        out[static_cast<std::size_t>(i)] = std::sin(3.14159f * t) * band.process(noise.next());
    }
    return oneShot("scope", std::move(out), 0.4f);
}

AudioClipPtr pickup()
{
    return oneShot("pickup", phrase({79, 84, 88}, 0.06f, 0.12f, 0), 0.5f);
}

AudioClipPtr win()
{
    return oneShot("win", phrase({72, 76, 79, 84}, 0.14f, 0.3f, 0), 0.7f);
}

AudioClipPtr fail()
{
    return oneShot("fail", phrase({67, 63, 60}, 0.24f, 0.32f, 0.06f), 0.7f);
}

AudioClipPtr aircraft()
{
    const int n = framesFor(3.2f);
    Buffer out(static_cast<std::size_t>(n));
    Noise noise(41);
    BandPass jet(300, 1.2f);
    LowPass roar(260);
    Oscillator whine(Wavetable::triangle());
    float pass = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        // The plane passes overhead at 1.4 s: loudest and brightest there, the whine dropping.
        if (i % 32 == 0) {
            // A bell curve around the pass, about 0.02 at the start and 1 at 1.4 s. It sets both
            // the level and the band's centre, so loudness and brightness peak together.
            pass = std::exp(-(t - 1.4f) * (t - 1.4f) / 0.5f);
            jet.set(350 + 2200 * pass, 1.2f);
        }
        // The whine holds 900 Hz on the approach, then drops to 640 Hz within 0.4 s, like the
        // Doppler shift of something passing by.
        whine.setFrequency(t < 1.4f ? 900.0f : 900.0f - 260.0f * std::min(1.0f, (t - 1.4f) / 0.4f));
        const float nz = noise.next();
        out[static_cast<std::size_t>(i)] = pass * (jet.process(nz) + 0.8f * roar.process(nz) +
                                                   0.04f * whine.next());
    }
    return oneShot("aircraft", std::move(out), 0.85f);
}

AudioClipPtr jet()
{
    // An airstrike's run: a turbine's roar (broad noise under a narrower hiss, a low rumble and
    // a whine) swelling as the aircraft comes in, loudest and brightest as it passes low over
    // its target at about 2.6 s, then fading as it climbs away.
    const int n = framesFor(5.6f);
    Buffer out(static_cast<std::size_t>(n));
    Noise noise(53);
    BandPass hiss(1800, 1.5f);
    LowPass roar(420);
    LowPass rumble(90);
    Oscillator whine(Wavetable::triangle(), 1250);
    float near = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        if (i % 32 == 0) {
            // A wider curve than in aircraft (1.6 against 0.5), so the swell and the fade take
            // longer. The whine's drop is likewise spread over a full second, from 1250 Hz to 950
            // Hz.
            near = std::exp(-(t - 2.6f) * (t - 2.6f) / 1.6f);
            hiss.set(900 + 1800 * near, 1.5f);
        }
        whine.setFrequency(t < 2.6f ? 1250.0f : 1250.0f - 300.0f * std::min(1.0f, (t - 2.6f)));
        const float nz = noise.next();
        out[static_cast<std::size_t>(i)] = near *
                                           (0.6f * hiss.process(nz) + roar.process(nz) +
                                            1.2f * rumble.process(nz) + 0.03f * whine.next());
    }
    return oneShot("jet", std::move(out), 0.8f);
}

AudioClipPtr airstrikeExplosion()
{
    // Bigger and longer than a shell's: a deep thump and a rolling tail.
    return oneShot("airstrike_explosion", blast(3.4f, 48, 1.2f, 4200, 29), 0.95f);
}

AudioClipPtr flamethrower()
{
    const int loop = framesFor(1.0f);
    Buffer out(static_cast<std::size_t>(loop + framesFor(0.06f)));
    Noise noise(51);
    Noise flickerNoise(52);
    BandPass band(750, 0.9f);
    LowPass body(220);
    LowPass flicker(14);
    for (float& s : out) {
        const float nz = noise.next();
        // Slow noise moves the level at random around 0.65. So low a cutoff leaves little of the
        // noise, hence the gain of 2.5; the clamp below keeps the flame between 0.3 and full
        // level.
        const float f = 0.65f + 2.5f * flicker.process(flickerNoise.next());
        s = std::clamp(f, 0.3f, 1.0f) * (band.process(nz) + 0.7f * body.process(nz));
    }
    closeLoop(out, loop);
    return mono("flamethrower", std::move(out), 0.6f);
}

} // namespace tf::sounds
