#pragma once
// Small deterministic synthesis helpers for soundgen: mono float buffers at one sample
// rate, oscillators with pitch sweeps, a seeded noise source, one-pole filters, envelopes,
// and 16-bit PCM WAV output. No randomness other than the seeded generator, so a run gives
// the same bytes every time on the same platform.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 22050;  // samples per second of every file

using Buffer = std::vector<float>;

// xorshift32: the only noise source.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float Next();  // in [-1, 1]

private:
    uint32_t state_;
};

Buffer Silence(double seconds);
// A tone whose frequency moves exponentially from `f0` to `f1` (Hz) over the buffer, with
// `harmonics` odd/even partials of falling weight (1: a pure sine).
Buffer Sweep(double seconds, double f0, double f1, int harmonics = 1);
// Noise through a one-pole low-pass at `cutoff` Hz.
Buffer LowNoise(double seconds, double cutoff, uint32_t seed);
// Attack/decay envelope: linear rise over `attack` s, exponential fall with time constant
// `decay` s.
void Envelope(Buffer& b, double attack, double decay);
// Mixes `src` into `dst` at `offset` seconds with `gain`; grows `dst` as needed.
void MixInto(Buffer& dst, const Buffer& src, double offset, float gain);
void LowPass(Buffer& b, double cutoff);
// Scales so the largest magnitude is `peak` (0..1).
void Normalize(Buffer& b, float peak);
// Fades the last `seconds` into the first ones, so the buffer loops without a click.
void MakeLoop(Buffer& b, double seconds);
// Musical note frequency: MIDI number (69 = A4 = 440 Hz).
double Note(int midi);
// RIFF/WAVE, 16-bit PCM mono at kRate.
std::string EncodeWav(const Buffer& b);

}  // namespace soundgen

namespace soundgen {
// Adds the last `seconds` onto the start and drops them: a piece rendered one period plus
// its ringing tail then loops seamlessly with period (length - seconds).
void FoldTail(Buffer& b, double seconds);
}  // namespace soundgen
