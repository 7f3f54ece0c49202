// The game's music and sound effects, synthesised from sine partials, noise
// and envelopes, written as 44.1 kHz 16-bit WAV and encoded to MP3 by lame
// (VBR, which keeps the sample rate). Same code, same bytes: the noise comes
// from a seeded generator and lame is deterministic for a given input.
//
// The background tune is mixed into a circular buffer, so notes ringing past
// the end continue at the start and the loop has no seam.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/artgen/artgen.hpp"
#include "tools/artgen/painting/index.hpp"

extern char** environ;

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

// Background tune: 120 beats a minute, 16 bars of four beats = 32 s.
constexpr double kBeat = 0.5;
constexpr int kBars = 16;
constexpr double kLoopSeconds = kBars * 4 * kBeat;

struct Rng {
    std::uint32_t s;
    double Next() {  // -1..1
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s / 4294967296.0) * 2 - 1;
    }
};

double Midi_Hz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

/// A mono mix; with `wrap` set, writes past the end come round to the start.
struct Track {
    std::vector<double> s;
    bool wrap = false;
    explicit Track(double seconds, bool loop = false)
        : s(static_cast<size_t>(std::lround(seconds * kRate)), 0.0), wrap(loop) {}
    void Add(long i, double v) {
        if (wrap) {
            const long n = static_cast<long>(s.size());
            s[static_cast<size_t>(((i % n) + n) % n)] += v;
        } else if (i >= 0 && i < static_cast<long>(s.size())) {
            s[static_cast<size_t>(i)] += v;
        }
    }
};

// Attack, then exponential decay with time constant `decay`; `hold` seconds
// at full level before the decay; a short release ends the note at `length`.
double Envelope(double t, double attack, double hold, double decay, double length) {
    if (t < 0 || t > length) return 0;
    double e = t < attack ? t / attack : (t < attack + hold ? 1.0 : std::exp(-(t - attack - hold) / decay));
    const double release = std::min(0.03, length * 0.3);
    if (t > length - release) e *= (length - t) / release;
    return e;
}

struct Partial {
    double ratio, gain, decay_scale;
};

/// Sums sine partials of `hz` under one envelope; each partial may decay faster.
void Tone(Track& tr, double start, double length, double hz, double gain, const std::vector<Partial>& partials,
          double attack, double hold, double decay, double vibrato = 0, double glide_to = 0) {
    const long first = std::lround(start * kRate);
    const long count = std::lround(length * kRate);
    std::vector<double> phase(partials.size(), 0.0);
    for (long k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) / kRate;
        double f = hz;
        if (glide_to > 0) f = hz * std::pow(glide_to / hz, t / length);
        if (vibrato > 0) f *= 1 + vibrato * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.25);
        double v = 0;
        for (size_t p = 0; p < partials.size(); ++p) {
            const double pf = f * partials[p].ratio;
            if (pf > kRate * 0.45) continue;
            phase[p] += kTau * pf / kRate;
            const double pe = partials[p].decay_scale > 0 ? std::exp(-t / (decay * partials[p].decay_scale)) : 1.0;
            v += partials[p].gain * pe * std::sin(phase[p]);
        }
        tr.Add(first + k, gain * Envelope(t, attack, hold, decay, length) * v);
    }
}

// Instruments.
const std::vector<Partial> kBell = {{1, 1, 0}, {2.0, 0.35, 0.5}, {3.0, 0.12, 0.3}, {4.2, 0.08, 0.2}};
const std::vector<Partial> kFlute = {{1, 1, 0}, {2, 0.18, 0}, {3, 0.06, 0}};
const std::vector<Partial> kMarimba = {{1, 1, 0}, {4, 0.25, 0.15}, {10, 0.05, 0.05}};
const std::vector<Partial> kBass = {{1, 1, 0}, {2, 0.45, 0.6}, {3, 0.15, 0.4}};
std::vector<Partial> Brass(int harmonics) {
    std::vector<Partial> p;
    for (int h = 1; h <= harmonics; ++h) p.push_back({static_cast<double>(h), 1.0 / h, 1.0 / std::sqrt(h)});
    return p;
}
std::vector<Partial> Buzz() {
    std::vector<Partial> p;
    for (int h = 1; h <= 15; h += 2) p.push_back({static_cast<double>(h), 1.0 / h, 0});
    return p;
}

void Noise_Hit(Track& tr, Rng& rng, double start, double length, double gain, double decay, double brightness) {
    const long first = std::lround(start * kRate);
    const long count = std::lround(length * kRate);
    double low = 0;
    for (long k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) / kRate;
        const double n = rng.Next();
        low += (n - low) * (1 - brightness);  // one-pole: brightness 0 = raw noise
        const double v = n - low * 0.9;
        tr.Add(first + k, gain * Envelope(t, 0.001, 0, decay, length) * v);
    }
}

void Kick(Track& tr, double start, double gain) {
    const long first = std::lround(start * kRate);
    double phase = 0;
    for (long k = 0; k < static_cast<long>(0.3 * kRate); ++k) {
        const double t = static_cast<double>(k) / kRate;
        phase += kTau * (50 + 90 * std::exp(-t / 0.03)) / kRate;
        tr.Add(first + k, gain * Envelope(t, 0.002, 0, 0.08, 0.3) * std::sin(phase));
    }
}

void Normalise(Track& tr, double peak) {
    double m = 0;
    for (double v : tr.s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (double& v : tr.s) v *= peak / m;
}

void Write_Wav(const std::string& path, const Track& tr) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(tr.s.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (double v : tr.s) {
        const auto q = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
        u16(static_cast<std::uint16_t>(q));
    }
    if (!out) throw std::runtime_error("cannot write " + path);
}

/// Runs lame directly (no shell), so odd characters in paths stay harmless.
void Encode_Mp3(const std::string& wav, const std::string& mp3) {
    std::vector<std::string> args = {"lame", "-V", "4", "--quiet", "--noreplaygain", wav, mp3};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "lame", nullptr, nullptr, argv.data(), environ);
    if (rc != 0) throw std::runtime_error(std::string("cannot start lame (Debian package lame): ") + std::strerror(rc));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("lost the lame process");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("lame failed on " + wav);
}

// --- the background tune -------------------------------------------------

struct Note {
    double beat, length;  // beats from the bar's start
    int midi;
};

// Eight bars of melody over C, Am, F, G, played twice; the second ending
// climbs back into the first bar.
const std::vector<std::vector<Note>> kMelody = {
    {{0, .5, 67}, {.5, .5, 72}, {1, 1, 76}, {2, .5, 74}, {2.5, .5, 76}, {3, 1, 79}},
    {{0, 1.5, 81}, {1.5, .5, 79}, {2, 1, 76}, {3, 1, 72}},
    {{0, .5, 77}, {.5, .5, 76}, {1, 1, 77}, {2, 1, 81}, {3, 1, 79}},
    {{0, 1, 74}, {1, .5, 76}, {1.5, .5, 74}, {2, 2, 71}},
    {{0, .5, 67}, {.5, .5, 72}, {1, 1, 76}, {2, .5, 79}, {2.5, .5, 81}, {3, 1, 79}},
    {{0, 1, 76}, {1, 1, 72}, {2, 1, 69}, {3, 1, 72}},
    {{0, 1, 81}, {1, .5, 79}, {1.5, .5, 77}, {2, 1, 76}, {3, 1, 74}},
    {{0, .5, 74}, {.5, .5, 76}, {1, 1, 74}, {2, 1, 67}},
};
const std::vector<Note> kSecondEnding = {{0, .5, 74}, {.5, .5, 76}, {1, .5, 77}, {1.5, .5, 79}, {2, 1, 71}, {3, 1, 74}};

struct Chord {
    int root;      // bass note
    int tones[3];  // arpeggio notes
};
const Chord kChords[4] = {
    {36, {60, 64, 67}},  // C
    {45, {57, 60, 64}},  // Am
    {41, {57, 60, 65}},  // F
    {43, {55, 59, 62}},  // G
};

Track Background_Tune() {
    Track tr(kLoopSeconds, true);
    Rng rng{0x5eed1234u};
    for (int bar = 0; bar < kBars; ++bar) {
        const double t0 = bar * 4 * kBeat;
        const Chord& ch = kChords[bar % 4];
        // Melody, with a soft bell an octave up doubling it the second time round.
        const auto& notes = (bar == kBars - 1) ? kSecondEnding : kMelody[Idx(bar % 8)];
        for (const Note& n : notes) {
            const double st = t0 + n.beat * kBeat, len = n.length * kBeat;
            Tone(tr, st, len + 0.12, Midi_Hz(n.midi), 0.22, kFlute, 0.02, len * 0.5, 0.35, 0.004);
            if (bar >= 8) Tone(tr, st, 0.6, Midi_Hz(n.midi + 12), 0.06, kBell, 0.003, 0, 0.18);
        }
        // Bouncy bass: root on the beat, fifth or octave on the off-beats.
        const int bass_steps[8] = {0, 12, 0, 12, 7, 12, 0, 12};
        for (int e = 0; e < 8; ++e) {
            const int note = ch.root + bass_steps[e];
            Tone(tr, t0 + e * kBeat / 2, kBeat / 2 - 0.02, Midi_Hz(note), e % 2 == 0 ? 0.26 : 0.14, kBass, 0.005, 0.05,
                 0.12);
        }
        // Marimba arpeggio in eighths.
        const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e)
            Tone(tr, t0 + e * kBeat / 2, 0.4, Midi_Hz(ch.tones[order[e]]), e % 2 ? 0.07 : 0.1, kMarimba, 0.002, 0,
                 0.12);
        // Soft percussion: kick on one and three, a light clap on two and
        // four, a shaker on every eighth.
        Kick(tr, t0, 0.35);
        Kick(tr, t0 + 2 * kBeat, 0.3);
        Noise_Hit(tr, rng, t0 + kBeat, 0.16, 0.045, 0.04, 0.5);
        Noise_Hit(tr, rng, t0 + 3 * kBeat, 0.16, 0.045, 0.04, 0.5);
        for (int e = 0; e < 8; ++e) Noise_Hit(tr, rng, t0 + e * kBeat / 2, 0.06, e % 2 ? 0.03 : 0.018, 0.015, 0.05);
    }
    Normalise(tr, 0.72);
    return tr;
}

// --- effects ----------------------------------------------------------------

Track Click() {
    Track tr(0.09);
    Rng rng{7};
    Tone(tr, 0, 0.08, 1500, 0.8, {{1, 1, 0}, {2.7, 0.3, 0.5}}, 0.001, 0, 0.015);
    Noise_Hit(tr, rng, 0, 0.01, 0.25, 0.002, 0.2);
    Normalise(tr, 0.8);
    return tr;
}

Track Right_Chime() {
    Track tr(0.9);
    const int notes[3] = {84, 88, 91};  // C6 E6 G6
    for (int i = 0; i < 3; ++i) Tone(tr, i * 0.07, 0.8 - i * 0.07, Midi_Hz(notes[i]), 0.5, kBell, 0.002, 0, 0.22);
    Tone(tr, 0.14, 0.7, Midi_Hz(96), 0.18, kBell, 0.002, 0, 0.25);
    Normalise(tr, 0.89);
    return tr;
}

Track Wrong_Buzz() {
    Track tr(0.5);
    Tone(tr, 0, 0.18, 130, 0.5, Buzz(), 0.005, 0.12, 0.1, 0, 110);
    Tone(tr, 0.22, 0.26, 116, 0.5, Buzz(), 0.005, 0.16, 0.1, 0, 92);
    Normalise(tr, 0.8);
    return tr;
}

Track Hint_Sparkle() {
    Track tr(1.1);
    Rng rng{99};
    const int notes[6] = {84, 88, 91, 96, 100, 103};
    for (int i = 0; i < 6; ++i) Tone(tr, i * 0.055, 0.7, Midi_Hz(notes[i]), 0.3, kBell, 0.001, 0, 0.16);
    // Twinkles: short high pings at seeded moments.
    for (int i = 0; i < 10; ++i) {
        const double t = 0.25 + (rng.Next() + 1) * 0.3;
        Tone(tr, t, 0.25, Midi_Hz(100 + static_cast<int>((rng.Next() + 1) * 6)), 0.1, kBell, 0.001, 0, 0.06);
    }
    Normalise(tr, 0.85);
    return tr;
}

Track Game_Over() {
    Track tr(2.6);
    const int notes[4] = {67, 66, 65, 64};  // G4 F#4 F4 E4, the last one long
    for (int i = 0; i < 4; ++i) {
        const double len = i < 3 ? 0.42 : 1.3;
        Tone(tr, i * 0.45, len, Midi_Hz(notes[i]), 0.45, Brass(10), 0.03, len * 0.6, 0.4, i == 3 ? 0.012 : 0.004,
             i == 3 ? Midi_Hz(notes[i] - 1) : 0);
        Tone(tr, i * 0.45, len, Midi_Hz(notes[i] - 12), 0.2, kBass, 0.02, len * 0.6, 0.4);
    }
    Normalise(tr, 0.85);
    return tr;
}

Track Level_Fanfare() {
    Track tr(2.8);
    // Quick rising call, then a held C major chord with a bell shimmer.
    const struct {
        double t, len;
        int midi;
    } call[] = {
        {0.0, 0.16, 72}, {0.16, 0.16, 76}, {0.32, 0.16, 79}, {0.48, 0.3, 84}, {0.8, 0.14, 79}, {0.96, 1.6, 84},
    };
    for (auto n : call) Tone(tr, n.t, n.len, Midi_Hz(n.midi), 0.4, Brass(8), 0.015, n.len * 0.7, 0.5, 0.003);
    for (int m : {60, 64, 67, 72}) Tone(tr, 0.96, 1.7, Midi_Hz(m), 0.16, Brass(6), 0.04, 0.9, 0.5, 0.003);
    Tone(tr, 0.96, 1.6, Midi_Hz(48), 0.3, kBass, 0.01, 0.8, 0.5);
    const int sparkle[5] = {96, 100, 103, 108, 103};
    for (int i = 0; i < 5; ++i) Tone(tr, 1.0 + i * 0.08, 0.8, Midi_Hz(sparkle[i]), 0.08, kBell, 0.001, 0, 0.2);
    Normalise(tr, 0.89);
    return tr;
}

}  // namespace

void Generate_Sounds(const Artgen_Context& ctx) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        Track (*make)();
    } sounds[] = {
        {"BG_Sound", Background_Tune},
        {"click", Click},
        {"rightEffect", Right_Chime},
        {"wrong", Wrong_Buzz},
        {"hint", Hint_Sparkle},
        {"game_over", Game_Over},
        {"level_complete_sound", Level_Fanfare},
    };
    // The WAVs are only a step towards the MP3s and are not shipped.
    const fs::path scratch = fs::path(ctx.out_dir) / ".sound-wav";
    try {
        fs::create_directories(scratch);
        int done = 0;
        for (const auto& s : sounds) {
            const std::string wav = (scratch / (std::string(s.name) + ".wav")).string();
            Write_Wav(wav, s.make());
            Encode_Mp3(wav, ctx.out_dir + "/" + s.name + ".mp3");
            if (ctx.progress) ctx.progress("sounds", ++done, static_cast<int>(std::size(sounds)));
        }
        fs::remove_all(scratch);
    } catch (const std::exception& e) {
        // Runs on a thread of its own: main reports it once every phase has ended.
        throw std::runtime_error(std::string("sounds failed: ") + e.what());
    }
}
