#include <array>
#include <map>

#include "platform/audio/SoundRecipes.h"
#include "platform/audio/Synth.h"

namespace tf::sounds {

using namespace synth;

namespace {

using Chord = std::array<float, 3>;

// A stretch of bars with its notes placed, rendered once and laid on the song wherever that
// music repeats. It runs on past its bars for as long as its last notes ring; the song wraps that
// tail onto whatever follows (the song's start, for the last stretch), so the loop is seamless.
class Pattern {
public:
    Pattern(int framesPerBeat, int bars, float tailSeconds)
        : framesPerBeat_(framesPerBeat),
          stereo_(static_cast<std::size_t>(2 * (framesPerBeat * 4 * bars + framesFor(tailSeconds))))
    {
    }
    void add(const Buffer& sound, int bar, float beat, float gain, float pan = 0)
    {
        const auto at = static_cast<std::int64_t>((static_cast<float>(bar) * 4 + beat) *
                                                  static_cast<float>(framesPerBeat_));
        mixInto(stereo_, sound, at, gain * (1 - pan * 0.5f), gain * (1 + pan * 0.5f));
    }
    // Two mono sides from the start of bar.
    void addSides(const Buffer& left, const Buffer& right, int bar, float gain)
    {
        const auto at = static_cast<std::size_t>(bar) * 4 *
                        static_cast<std::size_t>(framesPerBeat_);
        const std::size_t n = std::min(left.size(), stereo_.size() / 2 - at);
        float* __restrict out = stereo_.data() + 2 * at;
        const float* __restrict l = left.data();
        const float* __restrict r = right.data();
        for (std::size_t i = 0; i < n; ++i) {
            out[2 * i] += gain * l[i];
            out[2 * i + 1] += gain * r[i];
        }
    }
    const Buffer& samples() const { return stereo_; }

private:
    int framesPerBeat_;
    Buffer stereo_;
};

class Song {
public:
    Song(int framesPerBeat, int bars)
        : framesPerBeat_(framesPerBeat),
          stereo_(static_cast<std::size_t>(2 * framesPerBeat * 4 * bars))
    {
    }
    float beatSeconds() const { return static_cast<float>(framesPerBeat_) / rate; }
    int framesPerBar() const { return 4 * framesPerBeat_; }
    Pattern pattern(int bars, float tailSeconds) const
    {
        return Pattern(framesPerBeat_, bars, tailSeconds);
    }
    void place(const Pattern& p, int bar)
    {
        synth::addStereo(stereo_, p.samples(), static_cast<std::int64_t>(bar) * framesPerBar());
    }
    // peak: the loudest sample; the battle's loop is mixed under gunfire at a low volume, so
    // it is made as loud as it can be and the volume setting does the rest.
    Buffer finish(float peak = 0.55f)
    {
        normalise(stereo_, peak);
        return std::move(stereo_);
    }

private:
    int framesPerBeat_;
    Buffer stereo_;
};

// A soft plucked tone: triangle plus a little octave, decaying fast.
Buffer pluck(float note, float seconds, float decay)
{
    Buffer out(static_cast<std::size_t>(framesFor(seconds)));
    Oscillator tone(Wavetable::triangle(), noteHz(note));
    Oscillator octave(Wavetable::sine(), noteHz(note + 12));
    Envelope env(0.004f, decay);
    for (float& s : out) {
        s = env.next() * (tone.next() + 0.25f * octave.next());
    }
    fadeEdges(out, 0, 0.01f);
    return out;
}

Buffer bassNote(float note, float seconds)
{
    Buffer out(static_cast<std::size_t>(framesFor(seconds)));
    Oscillator saw(Wavetable::saw(), noteHz(note));
    Oscillator sub(Wavetable::sine(), noteHz(note));
    LowPass lp(380);
    Envelope env(0.006f, seconds * 0.9f);
    for (float& s : out) {
        s = env.next() * (0.6f * lp.process(saw.next()) + 0.7f * sub.next());
    }
    fadeEdges(out, 0, 0.02f);
    return out;
}

// One bar of a chord held by slow saws. The right side is the left a few milliseconds later,
// which makes the pad wide for the cost of one voice. The chord is faded out before the delay
// so the late side, too, is silent at the bar line, where the next chord starts.
std::array<Buffer, 2> padBar(const Chord& chord, int frames)
{
    const int delay = framesFor(0.013f);
    Buffer left(static_cast<std::size_t>(frames - delay));
    LowPass lp(1100);
    std::array<Oscillator, 3> osc{Oscillator(Wavetable::saw(), noteHz(chord[0] - 0.06f)),
                                  Oscillator(Wavetable::saw(), noteHz(chord[1] + 0.05f)),
                                  Oscillator(Wavetable::saw(), noteHz(chord[2]))};
    for (float& s : left) {
        s = lp.process(osc[0].next() + osc[1].next() + osc[2].next());
    }
    fadeEdges(left, 0.25f, 0.2f);
    Buffer right(static_cast<std::size_t>(frames), 0.0f);
    std::copy(left.begin(), left.end(), right.begin() + delay);
    left.resize(static_cast<std::size_t>(frames), 0.0f);
    return {std::move(left), std::move(right)};
}

Buffer kick()
{
    Buffer out(static_cast<std::size_t>(framesFor(0.35f)));
    Oscillator body(Wavetable::sine());
    Envelope env(0.001f, 0.12f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        body.setFrequency(48 + 90 * std::exp(-t / 0.03f));
        out[i] = env.next() * body.next();
    }
    fadeEdges(out, 0, 0.02f);
    return out;
}

Buffer snare()
{
    Buffer out(static_cast<std::size_t>(framesFor(0.25f)));
    Noise noise(61);
    BandPass band(1900, 0.8f);
    Oscillator tone(Wavetable::sine(), 190);
    Envelope env(0.001f, 0.06f);
    for (float& s : out) {
        s = env.next() * (band.process(noise.next()) * 1.6f + 0.4f * tone.next());
    }
    fadeEdges(out, 0, 0.02f);
    return out;
}

Buffer hat()
{
    Buffer out(static_cast<std::size_t>(framesFor(0.06f)));
    Noise noise(71);
    BandPass band(8000, 1.2f);
    Envelope env(0.0005f, 0.015f);
    for (float& s : out) {
        s = env.next() * band.process(noise.next());
    }
    return out;
}

// Renders each pitch once.
class NoteCache {
public:
    template <class F> const Buffer& get(float note, const F& render)
    {
        auto [it, fresh] = notes_.try_emplace(note);
        if (fresh) {
            it->second = render(note);
        }
        return it->second;
    }

private:
    std::map<float, Buffer> notes_;
};

// Four bars of held chords, one chord a bar.
void addPads(Pattern& p, const std::array<Chord, 4>& chords, int framesPerBar, float gain)
{
    for (int c = 0; c < 4; ++c) {
        const auto pad = padBar(chords[static_cast<std::size_t>(c)], framesPerBar);
        p.addSides(pad[0], pad[1], c, gain);
    }
}

// Kick, snare and hats for one bar; a fill adds two snares at the end.
Pattern drumBar(const Song& song, const std::array<float, 3>& kicks, float kickGain,
                float snareGain, float hatGain, bool fill)
{
    static const Buffer k = kick(), s = snare(), h = hat();
    Pattern p = song.pattern(1, 0.36f);
    for (float beat : kicks) {
        if (beat >= 0) {
            p.add(k, 0, beat, kickGain);
        }
    }
    p.add(s, 0, 1, snareGain);
    p.add(s, 0, 3, snareGain);
    if (fill) {
        p.add(s, 0, 3.5f, snareGain * 0.7f);
        p.add(s, 0, 3.75f, snareGain * 0.85f);
    }
    for (int i = 0; i < 8; ++i) {
        p.add(h, 0, 0.5f * static_cast<float>(i), i % 2 == 0 ? hatGain : hatGain * 0.6f, 0.3f);
    }
    return p;
}

// Eighth notes through each bar's chord tones in the given order, an octave up.
Pattern arpeggio(const Song& song, const std::array<Chord, 4>& chords, const int (&order)[8],
                 float seconds, float decay, float gain, float spread)
{
    Pattern p = song.pattern(4, seconds);
    NoteCache notes;
    const auto render = [&](float n) { return pluck(n, seconds, decay); };
    for (int bar = 0; bar < 4; ++bar) {
        for (int i = 0; i < 8; ++i) {
            const auto c = static_cast<std::size_t>(bar);
            const float note = chords[c][static_cast<std::size_t>(order[i])] + 12;
            p.add(notes.get(note, render), bar, 0.5f * static_cast<float>(i), gain,
                  i % 2 == 0 ? -spread : spread);
        }
    }
    return p;
}

// 105 bpm, 12 bars of C, Am, F, G: pad and bass, then an arpeggio and a light beat join.
constexpr int kMenuBeat = 25200;
constexpr int kMenuBars = 12;

Buffer renderMenuMusic()
{
    Song song(kMenuBeat, kMenuBars);
    const std::array<Chord, 4> chords{Chord{60, 64, 67}, Chord{57, 60, 64}, Chord{53, 57, 60},
                                      Chord{55, 59, 62}};
    const std::array<float, 4> roots{36, 33, 41, 43};

    Pattern bed = song.pattern(4, 1.4f * song.beatSeconds());
    addPads(bed, chords, song.framesPerBar(), 0.22f);
    NoteCache bass;
    const auto bassOf = [&](float n) { return bassNote(n, 1.4f * song.beatSeconds()); };
    for (int bar = 0; bar < 4; ++bar) {
        const float root = roots[static_cast<std::size_t>(bar)];
        bed.add(bass.get(root, bassOf), bar, 0, 0.5f);
        bed.add(bass.get(root, bassOf), bar, 2, 0.45f);
        bed.add(bass.get(root + 7, bassOf), bar, 3.5f, 0.35f);
    }
    const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    const Pattern arp = arpeggio(song, chords, order, 0.6f, 0.22f, 0.22f, 0.5f);
    const Pattern beat = drumBar(song, {0, 2, -1}, 0.6f, 0.22f, 0.12f, false);

    for (int bar = 0; bar < 12; bar += 4) {
        song.place(bed, bar);
        if (bar >= 4) {
            song.place(arp, bar);
        }
    }
    for (int bar = 4; bar < 12; ++bar) {
        song.place(beat, bar);
    }
    return song.finish();
}

// 126 bpm, 16 bars of Am, F, C, G: driving eighth-note bass, drums from bar 3, a lead from bar
// 9 and a snare fill closing every eight bars.
constexpr int kBattleBeat = 21000;
constexpr int kBattleBars = 16;

Buffer renderBattleMusic()
{
    Song song(kBattleBeat, kBattleBars);
    const std::array<Chord, 4> chords{Chord{57, 60, 64}, Chord{53, 57, 60}, Chord{52, 55, 60},
                                      Chord{55, 59, 62}};
    const std::array<float, 4> roots{33, 29, 36, 31};

    Pattern bed = song.pattern(4, 0.48f * song.beatSeconds());
    addPads(bed, chords, song.framesPerBar(), 0.16f);
    NoteCache bass;
    const auto bassOf = [&](float n) { return bassNote(n, 0.48f * song.beatSeconds()); };
    for (int bar = 0; bar < 4; ++bar) {
        for (int i = 0; i < 8; ++i) {
            const float note = roots[static_cast<std::size_t>(bar)] + (i % 2 == 1 ? 12.0f : 0.0f);
            bed.add(bass.get(note, bassOf), bar, 0.5f * static_cast<float>(i), 0.42f);
        }
    }
    const int motif[8] = {2, 1, 0, 1, 2, 2, 1, 0};
    const Pattern lead = arpeggio(song, chords, motif, 0.5f, 0.16f, 0.2f, 0.25f);
    const Pattern beat = drumBar(song, {0, 1.5f, 2}, 0.7f, 0.35f, 0.14f, false);
    const Pattern fill = drumBar(song, {0, 1.5f, 2}, 0.7f, 0.35f, 0.14f, true);

    for (int bar = 0; bar < 16; bar += 4) {
        song.place(bed, bar);
        if (bar >= 8) {
            song.place(lead, bar);
        }
    }
    for (int bar = 2; bar < 16; ++bar) {
        song.place(bar % 8 == 7 ? fill : beat, bar);
    }
    return song.finish(0.95f);
}

} // namespace

// The loops are long and only a run with sound hears them: each is made the first time it is
// mixed.
AudioClipPtr menuMusic()
{
    return std::make_shared<const AudioClip>(
        "music_menu", 2, std::int64_t(kMenuBeat) * 4 * kMenuBars, &renderMenuMusic);
}

AudioClipPtr battleMusic()
{
    return std::make_shared<const AudioClip>(
        "music_battle", 2, std::int64_t(kBattleBeat) * 4 * kBattleBars, &renderBattleMusic);
}

} // namespace tf::sounds
