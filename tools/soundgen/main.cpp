// soundgen: writes every sound of the game, synthesised from scratch, as WAV files:
//   swallow_0 .. swallow_4   one per size class of a swallowed object, small to large:
//                            a high pop for a ball up to a low rumble for a building
//   coin, tap, timeup, unlock, pour (a loop), music_home and music_play (loops)
// Deterministic: the same run writes the same bytes; files whose bytes are unchanged are
// not rewritten.
//   soundgen --out DIR
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Synth.h"

namespace soundgen {
namespace {

constexpr float kEffectPeak = 0.9f;  // of full scale; the game's mixer budgets on these
constexpr float kMusicPeak = 0.6f;

Buffer Pluck(double seconds, double f, int harmonics, double decay) {
    Buffer b = Sweep(seconds, f, f, harmonics);
    Envelope(b, 0.004, decay);
    return b;
}

// A falling tone with a burst of noise: the body of every swallow.
Buffer Swallow(double seconds, double f0, double f1, int harmonics, double decay,
               double noiseCutoff, float noiseGain, uint32_t seed) {
    Buffer tone = Sweep(seconds, f0, f1, harmonics);
    Envelope(tone, 0.003, decay);
    Buffer noise = LowNoise(seconds, noiseCutoff, seed);
    Envelope(noise, 0.001, decay * 0.5);
    MixInto(tone, noise, 0, noiseGain);
    Normalize(tone, kEffectPeak);
    return tone;
}

Buffer Coin() {
    Buffer b = Pluck(0.09, Note(96), 1, 0.025);
    MixInto(b, Pluck(0.09, Note(103), 1, 0.018), 0, 0.5f);
    Normalize(b, kEffectPeak);
    return b;
}

Buffer Tap() {
    Buffer b = Sweep(0.05, 1500, 900, 2);
    Envelope(b, 0.001, 0.012);
    Normalize(b, kEffectPeak);
    return b;
}

Buffer TimeUp() {
    Buffer b;
    Buffer hi = Sweep(0.24, Note(79), Note(79), 4);
    Envelope(hi, 0.01, 0.2);
    Buffer lo = Sweep(0.6, Note(72), Note(71), 4);
    Envelope(lo, 0.01, 0.3);
    MixInto(b, hi, 0, 1.0f);
    MixInto(b, lo, 0.22, 1.0f);
    Normalize(b, kEffectPeak);
    return b;
}

Buffer Unlock() {
    Buffer b;
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) MixInto(b, Pluck(0.5, Note(notes[i]), 3, 0.18), 0.1 * i, 1.0f);
    MixInto(b, Pluck(0.6, Note(91), 1, 0.2), 0.42, 0.6f);
    MixInto(b, Pluck(0.5, Note(96), 1, 0.15), 0.5, 0.4f);
    Normalize(b, kEffectPeak);
    return b;
}

// Running water: two bands of noise, the lower one gurgling at a slow rate.
Buffer Pour() {
    const double seconds = 2.3;
    Buffer hiss = LowNoise(seconds, 2500, 11);
    Buffer body = LowNoise(seconds, 350, 12);
    for (size_t i = 0; i < body.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        body[i] *= static_cast<float>(0.6 + 0.4 * std::sin(6.283185307 * 3.0 * t) *
                                                std::sin(6.283185307 * 0.87 * t));
    }
    MixInto(hiss, body, 0, 2.5f);
    MakeLoop(hiss, 0.3);
    Normalize(hiss, kEffectPeak * 0.8f);
    return hiss;
}

// Chords by root (MIDI) and whether minor; four bars of `beats` beats at `bpm`.
struct Chord {
    int root;
    bool minor;
};

Buffer HomeMusic() {
    const double beat = 60.0 / 96;
    const Chord chords[] = {{60, false}, {57, true}, {53, false}, {55, false}};
    const double bar = 4 * beat;
    Buffer b = Silence(4 * bar + 2.0);
    for (int c = 0; c < 4; ++c) {
        const Chord ch = chords[c];
        const int third = ch.minor ? 3 : 4;
        for (int interval : {0, third, 7}) {
            Buffer pad =
                Sweep(bar + 1.5, Note(ch.root + interval - 12), Note(ch.root + interval - 12), 2);
            Envelope(pad, 0.4, 1.1);
            MixInto(b, pad, c * bar, 0.22f);
        }
        // A pentatonic figure over each chord.
        const int figure[] = {12, 16, 19, 16, 24, 19, 16, 12};
        for (int i = 0; i < 8; ++i) {
            const int step = (c % 2 == 0) ? figure[i] : figure[7 - i];
            MixInto(b, Pluck(0.6, Note(ch.root + step), 3, 0.22), c * bar + i * beat * 0.5, 0.18f);
        }
    }
    FoldTail(b, 2.0);
    Normalize(b, kMusicPeak);
    return b;
}

Buffer PlayMusic() {
    const double beat = 60.0 / 120;
    const Chord chords[] = {{60, false}, {55, false}, {57, true}, {53, false}};
    const double bar = 4 * beat;
    Buffer b = Silence(4 * bar + 1.0);
    Noise hat(7);
    for (int c = 0; c < 4; ++c) {
        const Chord ch = chords[c];
        const int third = ch.minor ? 3 : 4;
        for (int q = 0; q < 4; ++q) {
            const double at = c * bar + q * beat;
            MixInto(b, Pluck(0.45, Note(ch.root - 24 + (q % 2 ? 7 : 0)), 2, 0.16), at, 0.5f);
            Buffer h = Silence(0.05);
            for (float& s : h) s = hat.Next();
            Envelope(h, 0.0005, 0.01);
            MixInto(b, h, at + beat * 0.5, 0.12f);
        }
        const int arp[] = {0, third, 7, 12, 7, third, 0, 7};
        for (int i = 0; i < 8; ++i)
            MixInto(b, Pluck(0.35, Note(ch.root + arp[i]), 3, 0.12), c * bar + i * beat * 0.5,
                    0.2f);
    }
    FoldTail(b, 1.0);
    Normalize(b, kMusicPeak);
    return b;
}

struct Output {
    const char* name;
    Buffer (*make)();
};

const Output kOutputs[] = {
    {"swallow_0", [] { return Swallow(0.14, 1100, 480, 1, 0.045, 4000, 0.15f, 1); }},
    {"swallow_1", [] { return Swallow(0.22, 700, 230, 2, 0.07, 2500, 0.2f, 2); }},
    {"swallow_2", [] { return Swallow(0.34, 330, 110, 3, 0.1, 1200, 0.35f, 3); }},
    {"swallow_3", [] { return Swallow(0.6, 180, 60, 3, 0.18, 700, 0.6f, 4); }},
    {"swallow_4", [] { return Swallow(1.1, 90, 36, 4, 0.35, 260, 1.0f, 5); }},
    {"coin", Coin},
    {"tap", Tap},
    {"timeup", TimeUp},
    {"unlock", Unlock},
    {"pour", Pour},
    {"music_home", HomeMusic},
    {"music_play", PlayMusic},
};

}  // namespace
}  // namespace soundgen

int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else {
            std::fprintf(stderr, "usage: soundgen --out DIR\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: soundgen --out DIR\n");
        return 2;
    }
    std::filesystem::create_directories(out);
    int written = 0, unchanged = 0;
    for (const auto& o : soundgen::kOutputs) {
        const std::string bytes = soundgen::EncodeWav(o.make());
        const std::string path = out + "/" + o.name + ".wav";
        std::ifstream in(path, std::ios::binary);
        std::stringstream old;
        old << in.rdbuf();
        if (in && old.str() == bytes) {
            ++unchanged;
            continue;
        }
        std::ofstream(path, std::ios::binary) << bytes;
        ++written;
    }
    std::printf("soundgen: %s: %d written, %d unchanged\n", out.c_str(), written, unchanged);
    return 0;
}
