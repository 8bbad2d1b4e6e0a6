/*
 * Groups frame timings by phase and reduces each group to figures. Record only appends samples and
 * adds to sums; PhaseFigures sorts copies on request, so the stored samples stay in frame order
 * and line up with their frame numbers. ToJson writes the figures of the phases that have frames.
 */
#include "engine/platform/FrameProfiler.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Nearest-rank percentile of sorted values: the smallest value with at least p of them at
// or below it.
template <class T>
T Percentile(const std::vector<T>& sorted, double p) {
    if (sorted.empty()) return T{};
    // For 150 values and p = 0.99 the rank is ceil(148.5) = 149, so index 148. The clamp keeps p =
    // 0 at the first value instead of letting the subtraction wrap.
    auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

int64_t ToUs(int64_t ns) {
    // Rounds to the nearest microsecond for non-negative times: 1499 gives 1, 1500 gives 2.
    return (ns + 500) / 1000;
}

}  // namespace

FrameProfiler::FrameProfiler(std::vector<std::string> phaseNames, Classifier classify,
                             DrawCallSource drawCalls)
    : names_(std::move(phaseNames)),
      classify_(std::move(classify)),
      drawCalls_(std::move(drawCalls)),
      phases_(names_.size()) {}

void FrameProfiler::Record(const FrameTiming& timing) {
    // Counted before the phase is checked, so frames left out of the phases still use up a number.
    const int64_t index = recorded_++;
    const int phase = classify_ ? classify_() : 0;
    if (phase < 0 || static_cast<size_t>(phase) >= phases_.size()) return;
    Phase& p = phases_[static_cast<size_t>(phase)];
    p.cpuNs.push_back(timing.cpuNs);
    p.frameIndex.push_back(index);
    p.totalNs += timing.cpuNs;
    p.fixedNs += timing.fixedNs;
    // A negative count means no figure for this frame, so drawCalls can be shorter than cpuNs.
    const int draws = drawCalls_ ? drawCalls_() : -1;
    if (draws >= 0) p.drawCalls.push_back(draws);
}

FrameProfiler::Figures FrameProfiler::PhaseFigures(size_t phase) const {
    Figures f;
    const Phase& p = phases_.at(phase);
    f.frames = static_cast<int64_t>(p.cpuNs.size());
    if (p.cpuNs.empty()) return f;
    auto slowest = std::max_element(p.cpuNs.begin(), p.cpuNs.end());
    // Must use the unsorted samples, whose positions match frameIndex. Among equal times the
    // earliest frame is reported.
    f.maxFrame = p.frameIndex[static_cast<size_t>(slowest - p.cpuNs.begin())];
    std::vector<int64_t> sorted = p.cpuNs;
    std::sort(sorted.begin(), sorted.end());
    f.medianUs = ToUs(Percentile(sorted, 0.5));
    f.p99Us = ToUs(Percentile(sorted, 0.99));
    f.maxUs = ToUs(sorted.back());
    f.secondMaxUs = sorted.size() > 1 ? ToUs(sorted[sorted.size() - 2]) : 0;
    if (!p.drawCalls.empty()) {
        std::vector<int> draws = p.drawCalls;
        std::sort(draws.begin(), draws.end());
        f.drawCallsMedian = Percentile(draws, 0.5);
        f.drawCallsMax = draws.back();
    }
    // A ratio of sums, not a mean of ratios, so long frames weigh more.
    f.fixedShare =
        p.totalNs > 0 ? static_cast<double>(p.fixedNs) / static_cast<double>(p.totalNs) : 0;
    return f;
}

nlohmann::json FrameProfiler::ToJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (size_t i = 0; i < names_.size(); ++i) {
        Figures f = PhaseFigures(i);
        if (f.frames == 0) continue;
        nlohmann::json phase;
        phase["frames"] = f.frames;
        phase["cpuUs"] = {{"median", f.medianUs}, {"p99", f.p99Us}, {"max", f.maxUs}};
        phase["maxFrame"] = f.maxFrame;
        if (f.drawCallsMax >= 0)
            phase["drawCalls"] = {{"median", f.drawCallsMedian}, {"max", f.drawCallsMax}};
        else
            phase["drawCalls"] = nullptr;
        // Keeps three decimals: 0.12345 becomes 0.123.
        phase["fixedShare"] = std::round(f.fixedShare * 1000.0) / 1000.0;
        out[names_[i]] = std::move(phase);
    }
    return out;
}

}  // namespace engine
