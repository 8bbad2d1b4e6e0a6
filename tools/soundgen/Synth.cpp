/*
 * Builds sounds as float sample buffers and packs them into WAV bytes. Sweep and LowNoise create a
 * buffer, Envelope and LowPass reshape one in place, MixInto layers one onto another, and MakeLoop
 * or FoldTail closes a loop. Samples may pass 1 along the way, so Normalize belongs after the last
 * mix or fold; EncodeWav clips whatever is still out of range.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {
constexpr double kTwoPi = 6.283185307179586;

size_t Samples(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}

void PutLe(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace

float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The 32-bit state divided by 2^31 spans 0 to 2, so subtracting 1 centres it on zero.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

Buffer Silence(double seconds) {
    return Buffer(Samples(seconds), 0.0f);
}

Buffer Sweep(double seconds, double f0, double f1, int harmonics) {
    Buffer b(Samples(seconds));
    double phase = 0;
    const double n = static_cast<double>(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        // Equal ratios per step: from 1100 to 480 Hz the midpoint is about 727 Hz, not 790. Both
        // frequencies must be above zero.
        const double f = f0 * std::pow(f1 / f0, static_cast<double>(i) / n);
        // Phase is summed sample by sample because the pitch moves; f times the elapsed time would
        // give a different pitch.
        phase += kTwoPi * f / kRate;
        double v = 0;
        for (int h = 1; h <= harmonics; ++h) v += std::sin(phase * h) / (h * h);
        b[i] = static_cast<float>(v);
    }
    return b;
}

Buffer LowNoise(double seconds, double cutoff, uint32_t seed) {
    Noise noise(seed);
    Buffer b(Samples(seconds));
    for (float& s : b) s = noise.Next();
    LowPass(b, cutoff);
    return b;
}

void LowPass(Buffer& b, double cutoff) {
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
    double y = 0;
    for (float& s : b) {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

void Envelope(Buffer& b, double attack, double decay) {
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        b[i] *= static_cast<float>(rise * std::exp(-std::max(0.0, t - attack) / decay));
    }
    // The last 5 ms go to zero so no sound ends on a click.
    const size_t tail = std::min(b.size(), Samples(0.005));
    // 5 ms is 110 samples: the last is multiplied by 0, the one before it by 1/110.
    for (size_t i = 0; i < tail; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
}

void MixInto(Buffer& dst, const Buffer& src, double offset, float gain) {
    const size_t at = Samples(offset);
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += gain * src[i];
}

void Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    // A silent buffer stays as it is; scaling it would divide by zero.
    if (m <= 0) return;
    for (float& s : b) s *= peak / m;
}

void MakeLoop(Buffer& b, double seconds) {
    const size_t n = std::min(Samples(seconds), b.size() / 2);
    const size_t keep = b.size() - n;
    // At i = 0 the result is b[keep] alone, the sample that followed the last one kept, so the
    // wrap continues the old waveform.
    for (size_t i = 0; i < n; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(n);
        b[i] = b[i] * w + b[keep + i] * (1.0f - w);
    }
    b.resize(keep);
}

double Note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::string EncodeWav(const Buffer& b) {
    std::string out = "RIFF";
    const uint32_t dataBytes = static_cast<uint32_t>(b.size() * 2);
    // 36 counts the header bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the
    // data header.
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, kRate, 4);
    PutLe(out, kRate * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (float s : b) {
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutLe(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFF, 2);
    }
    return out;
}

}  // namespace soundgen

namespace soundgen {
void FoldTail(Buffer& b, double seconds) {
    const size_t n = std::min(static_cast<size_t>(std::lround(seconds * kRate)), b.size() / 2);
    const size_t keep = b.size() - n;
    // Added at full strength, not crossfaded as in MakeLoop, because the tail is sound still
    // ringing over the next period.
    for (size_t i = 0; i < n; ++i) b[i] += b[keep + i];
    b.resize(keep);
}
}  // namespace soundgen
