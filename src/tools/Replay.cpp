/*
 * Records a run's inputs to a text tape and plays them back to see whether the run ends in the
 * same state. Recording goes startRecording, note for each input, finishRecording; playback goes
 * startPlayback, apply in both phases of each frame, finishPlayback. The header restores the seed,
 * frame length and store, and the end line holds the frame count and the hash from endStateHash,
 * which playback computes again. All state is static, so there is one tape per process.
 */
#include "tools/Replay.h"

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/AppOptions.h"
#include "app/HeadlessRuntime.h"
#include "game/enemies/EbulletExplusion.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/level/Level_Manger.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/kits/TankController.h"
#include "platform/kits/TankGun.h"
#include "platform/kits/TurretControlArea.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerReceiver.h"

namespace tools {

namespace {

// Playback compares the tape's first line with this text whole, so changing it makes existing
// tapes unreadable.
constexpr const char* kMagic = "treadfall-replay 1";

// Null except between startRecording and finishRecording; note writes here only while recording_
// is set.
std::FILE*& tape()
{
    static std::FILE* file = nullptr;
    return file;
}

// Keys, names and texts may hold spaces or newlines: they travel as hex.
std::string hex(const std::string& text)
{
    if (text.empty()) {
        return "-";
    }
    std::string out;
    char two[3];
    for (const char c : text) {
        // The cast keeps bytes above 127 from being widened as negative numbers, which would print
        // more than two digits.
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(c));
        out += two;
    }
    return out;
}

std::string unhex(const std::string& text)
{
    std::string out;
    if (text == "-") {
        return out;
    }
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    }
    return out;
}

const char* kindName(tf::PrefKind kind)
{
    switch (kind) {
    case tf::PrefKind::Int:
        return "int";
    case tf::PrefKind::Float:
        return "float";
    case tf::PrefKind::String:
        return "string";
    }
    return "int";
}

std::uint64_t seedOf(const tf::AppOptions& o)
{
    // An unseeded run uses the generator's default seed.
    return o.seed.value_or(std::mt19937_64::default_seed);
}

// Null while there is no level manager or it has no tank; applyOne then drops the input.
tf::GameObject* playerTank()
{
    game::Level_Manger* m = game::Level_Manger::instance.get();
    return m ? m->PlayerTank.get() : nullptr;
}

void applyButton(const ReplayAction& a)
{
    const tf::Ref<tf::GameObject> obj = tf::GameObject::find(a.name);
    tf::Button* button = obj ? obj->getComponent<tf::Button>().get() : nullptr;
    if (!button) {
        return;
    }
    // Each test leaves out only the opposite kind, so a click runs onPress, onRelease and click()
    // in that order.
    if (a.kind != "release") {
        button->onPress.invoke(button, "onPress");
    }
    if (a.kind != "press") {
        button->onRelease.invoke(button, "onRelease");
    }
    if (a.kind == "click") {
        button->click();
    }
}

void applyOne(const ReplayAction& a)
{
    if (a.kind == "press" || a.kind == "release" || a.kind == "click") {
        applyButton(a);
        return;
    }
    tf::GameObject* tank = playerTank();
    if (!tank) {
        return;
    }
    if (a.kind == "drive") {
        if (tf::TankController* c = tank->getComponent<tf::TankController>().get()) {
            c->setInput(a.x, a.y);
        }
        return;
    }
    tf::TankGun* gun = tank->getComponentInChildren<tf::TankGun>().get();
    if (!gun) {
        return;
    }
    if (a.kind == "aim") {
        gun->aim(a.x, a.y);
    } else if (a.kind == "drag" && gun->turretArea) {
        // Only the delta is filled in, as it is all that the tape keeps of a drag.
        tf::PointerEvent e;
        e.delta = tf::Vec2(a.x, a.y);
        gun->turretArea->onPointerDrag(e);
    }
}

// FNV-1a over the state's canonical text.
struct Hasher {
    std::uint64_t value = 1469598103934665603ull;
    void bytes(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            // The product wraps at 64 bits by design. Each byte depends on those before it, so the
            // order of the add calls matters.
            value = (value ^ p[i]) * 1099511628211ull;
        }
    }
    // Hashes the raw bytes of the value, so pass only types without padding or pointers; strings
    // pick the overload below.
    template <class T> void add(const T& v) { bytes(&v, sizeof v); }
    void add(const std::string& s)
    {
        // With the length first, "ab" then "c" hashes differently from "a" then "bc".
        add(s.size());
        bytes(s.data(), s.size());
    }
};

} // namespace

bool Replay::startRecording(const tf::AppOptions& o)
{
    std::FILE* f = std::fopen(o.recordPath.c_str(), "w");
    if (!f) {
        std::cerr << "treadfall: cannot write the replay " << o.recordPath << '\n';
        return false;
    }
    tape() = f;
    recording_ = true;
    // 17 digits bring the frame length back exactly. Without a fixed step 1/60 is written, and
    // level 0 stands for no level chosen, which playback leaves alone.
    std::fprintf(f, "%s\nseed %" PRIu64 "\ndt %.17g\nlevel %d\nautopilot %d\noffline %d\n", kMagic,
                 seedOf(o), o.fixedDt > 0 ? o.fixedDt : 1.0 / 60.0, o.level.value_or(0),
                 o.autopilot ? 1 : 0, o.offline ? 1 : 0);
    for (const auto& [key, v] : tf::Prefs::current().entries()) {
        std::string value;
        if (v.kind == tf::PrefKind::Int) {
            value = std::to_string(v.integer);
        } else if (v.kind == tf::PrefKind::Float) {
            char text[40];
            // Nine significant digits are enough for stof to give back the same float.
            std::snprintf(text, sizeof text, "%.9g", v.real);
            value = text;
        } else {
            value = hex(v.text);
        }
        std::fprintf(f, "store %s %s %s\n", kindName(v.kind), hex(key).c_str(), value.c_str());
    }
    std::fflush(f);
    return true;
}

void Replay::note(ReplayPhase phase, const std::string& kind, float x, float y,
                  const std::string& name)
{
    if (!recording_) {
        return;
    }
    // Before the step the clock still shows the previous frame: at count 41 an input is marked 42,
    // the same number that one given during that frame's updates gets.
    const std::int64_t frame = tf::Time::frameCount() + (phase == ReplayPhase::BeforeFrame ? 1 : 0);
    std::fprintf(tape(), "a %" PRId64 " %c %s %.9g %.9g %s\n", frame,
                 phase == ReplayPhase::BeforeFrame ? 'b' : 'u', kind.c_str(), double(x), double(y),
                 hex(name).c_str());
}

bool Replay::finishRecording()
{
    if (!recording_) {
        return true;
    }
    recording_ = false;
    // Clears the shared handle, so nothing can reach the file once it is closed.
    std::FILE* f = std::exchange(tape(), nullptr);
    std::fprintf(f, "end %" PRId64 " %016" PRIx64 "\n", tf::Time::frameCount(), endStateHash());
    const bool ok = std::fflush(f) == 0 && !std::ferror(f);
    // fclose stands first so that it runs even when an earlier write failed.
    return std::fclose(f) == 0 && ok;
}

bool Replay::startPlayback(const std::string& path, tf::AppOptions& o)
{
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line) || line != kMagic) {
        std::cerr << "treadfall: " << path << " is not a treadfall replay\n";
        return false;
    }
    // Must precede the reading of the store lines, so that their values land in memory and not in
    // the player's saved store.
    tf::Prefs::installInMemory();
    actions_.clear();
    next_ = 0;
    bool ended = false;
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string what;
        words >> what;
        bool ok = true;
        if (what == "seed") {
            std::uint64_t seed = 0;
            ok = bool(words >> seed);
            o.seed = seed;
        } else if (what == "dt") {
            ok = bool(words >> dt_) && dt_ > 0;
        } else if (what == "level") {
            int level = 0;
            ok = bool(words >> level);
            if (level > 0) {
                o.level = level;
            }
        } else if (what == "autopilot") {
            int on = 0;
            ok = bool(words >> on);
            recordedDriver_ = on == 1;
        } else if (what == "offline") {
            int on = 0;
            ok = bool(words >> on);
            o.offline = on == 1;
        } else if (what == "store") {
            std::string kind, key, value;
            ok = bool(words >> kind >> key >> value);
            if (ok && kind == "int") {
                tf::Prefs::setInt(unhex(key), std::stoi(value));
            } else if (ok && kind == "float") {
                tf::Prefs::setFloat(unhex(key), std::stof(value));
            } else if (ok) {
                tf::Prefs::setString(unhex(key), unhex(value));
            }
        } else if (what == "a") {
            ReplayAction a;
            char phase = 'b';
            std::string name;
            ok = bool(words >> a.frame >> phase >> a.kind >> a.x >> a.y >> name);
            // Any letter other than 'u' is read as before the frame.
            a.phase = phase == 'u' ? ReplayPhase::InUpdate : ReplayPhase::BeforeFrame;
            a.name = unhex(name);
            actions_.push_back(std::move(a));
        } else if (what == "end") {
            std::string hash;
            ok = bool(words >> recordedFrames_ >> hash);
            recordedHash_ = std::stoull(hash, nullptr, 16);
            ended = ok;
        } else {
            ok = false;
        }
        if (!ok) {
            std::cerr << "treadfall: replay " << path << ": line " << number
                      << " is not understood\n";
            return false;
        }
    }
    if (!ended) {
        std::cerr << "treadfall: replay " << path
                  << " has no end line (the recorded run did not finish)\n";
        return false;
    }
    path_ = path;
    // Set only after the whole tape was read and its end line found, so apply stays idle for a
    // refused tape.
    playing_ = true;
    o.headless = true;
    o.fixedDt = dt_;
    // The run is bounded by the recorded frame count alone; a time limit could end it early and
    // change the hash.
    o.frames = int(recordedFrames_);
    o.maxTime.reset();
    return true;
}

void Replay::apply(ReplayPhase phase)
{
    if (!playing_) {
        return;
    }
    // The tape is in the order the inputs came: by frame, and in a frame the inputs given
    // before it ahead of those given during its updates.
    const std::int64_t frame = tf::Time::frameCount() + (phase == ReplayPhase::BeforeFrame ? 1 : 0);
    // Inputs whose frame has passed are dropped, not applied late. next_ only moves forward, so
    // BeforeFrame must be applied ahead of InUpdate.
    while (next_ < actions_.size() && actions_[next_].frame < frame) {
        ++next_;
    }
    // Stops at the first input of the other phase: with 7b, 7b, 7u on the tape, the first call
    // takes two and the second takes one.
    while (next_ < actions_.size() && actions_[next_].frame == frame &&
           actions_[next_].phase == phase) {
        applyOne(actions_[next_++]);
    }
}

int Replay::finishPlayback()
{
    const std::uint64_t hash = endStateHash();
    std::printf("treadfall: replay end state %016" PRIx64 ", recorded %016" PRIx64 ": %s\n", hash,
                recordedHash_, hash == recordedHash_ ? "match" : "DIFFERENT");
    std::fflush(stdout);
    return hash == recordedHash_ ? 0 : 1;
}

// Recording and playback both run this, so a change to the fields, their types or their order
// breaks the match with existing tapes. Floats go in by their bits, with no tolerance: the
// smallest drift gives another hash.
std::uint64_t Replay::endStateHash()
{
    Hasher h;
    h.add(tf::Time::frameCount());
    h.add(std::bit_cast<std::uint64_t>(tf::Time::timeAsDouble()));
    // Without a level manager or a tank these parts are left out of the hash.
    if (const game::Level_Manger* m = game::Level_Manger::instance.get()) {
        h.add(m->openedLevel);
        h.add(m->levelCompleted);
        h.add(m->levelFailed);
        h.add(m->isFailed);
        if (const tf::GameObject* tank = m->PlayerTank.get()) {
            const tf::Vec3 p = tank->transform().position();
            const tf::Vec3 r = tank->transform().eulerAngles();
            for (float v : {p.x, p.y, p.z, r.x, r.y, r.z}) {
                h.add(std::bit_cast<std::uint32_t>(v));
            }
        }
    }
    h.add(std::bit_cast<std::uint32_t>(game::EbulletExplusion::PHealth));
    for (int slot = 1; slot <= game::kEnemySlotCount; ++slot) {
        const game::EnemySlotFields f = game::enemySlotFields(slot);
        h.add(std::bit_cast<std::uint32_t>(*f.health));
        h.add(*f.dead);
    }
    for (const auto& [key, v] : tf::Prefs::current().entries()) {
        h.add(key);
        h.add(int(v.kind));
        h.add(v.integer);
        h.add(std::bit_cast<std::uint64_t>(v.real));
        h.add(v.text);
    }
    return h.value;
}

} // namespace tools
