/*
 * Keeps the playing voices and the stopped ones still fading out, and moves them on either by
 * mixing audio or, without a device, by elapsed time alone. Parameter changes only set targets;
 * the mixing step ramps the gains actually heard towards them, block by block. One mutex guards
 * both lists and the shared settings, and the private helpers expect it to be held already.
 * Finished voices are removed by whichever step moves them, so an id may stop being valid between
 * two calls, and calls on such an id do nothing or report zero.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace tf {

namespace {
// In frames: a voice this close to its clip's end counts as having reached it.
constexpr double endTolerance = 1e-2;
} // namespace

Mixer::VoiceId Mixer::play(AudioClipPtr clip, const VoiceParams& params, double startFrame)
{
    if (!clip || clip->frames() == 0) {
        return 0;
    }
    // Makes the samples before taking the lock, so that a slow first render does not hold up the
    // audio thread.
    if (rendering_) {
        clip->samples();
    }
    std::lock_guard lock(mutex_);
    const VoiceId id = nextId_++;
    // Skips 0 when the counter wraps, since 0 means no voice.
    if (nextId_ == 0) {
        nextId_ = 1;
    }
    const double start = std::clamp(startFrame, 0.0, static_cast<double>(clip->frames()));
    // The current gains start at their targets, so the attack of the sound is not softened by a
    // ramp.
    voices_.push_back(Voice{id, std::move(clip), start, params, params.gainLeft, params.gainRight});
    if (!running(voices_.back())) {
        // Held from the start: it has not sounded, so it fades in when it runs instead of out now.
        voices_.back().currentLeft = voices_.back().currentRight = 0;
    }
    return id;
}

void Mixer::setRendering(bool rendering)
{
    std::lock_guard lock(mutex_);
    rendering_ = rendering;
    // Voices started while silent may not have had their samples made yet; they are made here,
    // ahead of the first block.
    for (const Voice& v : voices_) {
        if (rendering) {
            v.clip->samples();
        }
    }
}

Mixer::Voice* Mixer::find(VoiceId id)
{
    for (Voice& v : voices_) {
        if (v.id == id) {
            return &v;
        }
    }
    return nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const
{
    for (const Voice& v : voices_) {
        if (v.id == id) {
            return &v;
        }
    }
    return nullptr;
}

// Leaves the current gains alone, so the next block glides from the old volume to the new one.
void Mixer::set(VoiceId id, const VoiceParams& params)
{
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) {
        v->params = params;
    }
}

// The voice changes lists, so its id is inactive at once although the sound may last another 220
// frames, about 5 ms.
void Mixer::stop(VoiceId id)
{
    std::lock_guard lock(mutex_);
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) {
        return;
    }
    it->fadeLeft = fadeFrames;
    fading_.push_back(std::move(*it));
    voices_.erase(it);
}

void Mixer::seek(VoiceId id, double frame)
{
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) {
        v->position = std::clamp(frame, 0.0, static_cast<double>(v->clip->frames()));
    }
}

bool Mixer::active(VoiceId id) const
{
    std::lock_guard lock(mutex_);
    return find(id) != nullptr;
}

double Mixer::position(VoiceId id) const
{
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    return v ? v->position : 0.0;
}

int Mixer::voiceCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void Mixer::setGlobalPause(bool paused)
{
    std::lock_guard lock(mutex_);
    globalPause_ = paused;
}

void Mixer::setMasterVolume(float volume)
{
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

// A voice's own pause always holds it; ignoreGlobalPause lifts only the global one.
bool Mixer::running(const Voice& v) const
{
    return !v.params.paused && (!globalPause_ || v.params.ignoreGlobalPause);
}

void Mixer::advance(double seconds)
{
    std::lock_guard lock(mutex_);
    // Nothing is heard here, so fades have no purpose and are dropped.
    fading_.clear();
    const double frames = seconds * AudioClip::sampleRate;
    std::erase_if(voices_, [&](Voice& v) {
        if (!running(v)) {
            return false;
        }
        const double n = static_cast<double>(v.clip->frames());
        v.position += frames * std::max(0.0f, v.params.pitch);
        // Frame lengths in float seconds add up a hair short of a clip's exact length.
        if (v.position < n - endTolerance) {
            return false;
        }
        if (!v.params.loop) {
            return true;
        }
        // Wraps with the same tolerance as the end test. For a 100-frame clip, 99.995 becomes
        // 100.005, wraps to 0.005 and is raised from -0.005 to 0; 250.5 becomes 50.5. The length
        // is never zero because play refuses empty clips.
        v.position = std::max(0.0, std::fmod(v.position + endTolerance, n) - endTolerance);
        return false;
    });
}

bool Mixer::mixVoice(Voice& v, float* out, int frames, bool toSilence)
{
    const AudioClip& clip = *v.clip;
    const float* data = clip.samples().data();
    const std::int64_t n = clip.frames();
    const int ch = clip.channels();
    const double step = std::max(0.0f, v.params.pitch);
    const bool fading = v.fadeLeft >= 0;
    const float targetL = fading || toSilence ? 0.0f : v.params.gainLeft;
    const float targetR = fading || toSilence ? 0.0f : v.params.gainRight;
    // A fading voice ramps to silence over what is left of its fade and then plays no more.
    const int count = fading ? std::max(0, std::min(frames, v.fadeLeft)) : frames;
    // Ramping over the rest of the fade, not the block, keeps one slope across blocks: with
    // 128-frame blocks a 220-frame fade plays 128 frames, then the last 92 at the same slope.
    const int rampFrames = fading ? std::max(1, v.fadeLeft) : std::max(1, frames);
    const float dL = (targetL - v.currentLeft) / static_cast<float>(rampFrames);
    const float dR = (targetR - v.currentRight) / static_cast<float>(rampFrames);
    for (int i = 0; i < count; ++i) {
        if (v.position >= static_cast<double>(n)) {
            if (!v.params.loop) {
                return false;
            }
            v.position = std::fmod(v.position, static_cast<double>(n));
        }
        const auto i0 = static_cast<std::int64_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(i0));
        std::int64_t i1 = i0 + 1;
        // The frame after the last is the first one when looping; otherwise the last frame is
        // held, so nothing is read past the end.
        if (i1 >= n) {
            i1 = v.params.loop ? 0 : i0;
        }
        const float* a = data + i0 * ch;
        const float* b = data + i1 * ch;
        const float left = a[0] + (b[0] - a[0]) * frac;
        const float right = ch == 2 ? a[1] + (b[1] - a[1]) * frac : left;
        out[2 * i] += left * v.currentLeft;
        out[2 * i + 1] += right * v.currentRight;
        v.currentLeft += dL;
        v.currentRight += dR;
        v.position += step;
    }
    if (fading) {
        v.fadeLeft -= count;
        return v.fadeLeft > 0;
    }
    // Lands exactly on the target, dropping rounding left by the ramp. The render step relies on
    // this: it takes a paused voice as silent only when both gains are exactly 0.
    v.currentLeft = targetL;
    v.currentRight = targetR;
    return true;
}

void Mixer::render(float* out, int frames)
{
    std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](Voice& v) {
        if (running(v)) {
            return !mixVoice(v, out, frames);
        }
        // A voice that was sounding when it was paused ramps to silence over this block rather
        // than stopping dead; the gain ramp from zero fades it back in when it runs again.
        const bool sounding = v.currentLeft != 0 || v.currentRight != 0;
        return sounding && !mixVoice(v, out, frames, true);
    });
    std::erase_if(fading_, [&](Voice& v) { return !running(v) || !mixVoice(v, out, frames); });
    // Master volume comes before the limiter, so the limiter turns down only what would be too
    // loud at the level being played.
    for (int i = 0; i < 2 * frames; ++i) {
        out[i] *= master_;
    }
    // Many loud sounds at once are turned down together rather than clipped.
    limiter_.process(out, frames);
    for (int i = 0; i < 2 * frames; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

} // namespace tf
