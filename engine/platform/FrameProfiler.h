#pragma once
// FrameProfiler: per-phase figures of the frames an App runs — how many, their CPU time
// (median, 99th percentile, maximum, in microseconds), the share of it spent in fixed steps,
// and the draw calls of the frames that were drawn.
//
// The App times every frame with a steady clock (App::lastFrameTiming); a profiler attached
// with App::SetProfiler files each finished frame under the phase its classifier names.
// Recording is a few stores per frame into storage that grows by doubling, so the profiler
// can stay on for a whole run. The classifier and the draw-call source are called once per
// frame, after the frame; keep them cheap. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// What one frame cost, measured by the App around App::Step.
struct FrameTiming {
    int64_t cpuNs = 0;    // the whole frame, input to end of frame
    int64_t fixedNs = 0;  // of which in fixed steps (behaviours' FixedUpdate and physics)
    int fixedSteps = 0;   // fixed steps run in the frame
};

class FrameProfiler {
public:
    // The phase of the frame that just ended: an index into the phase names, or -1 for a
    // frame that belongs to none (it is not counted).
    using Classifier = std::function<int()>;
    // The draw calls of the frame that just ended, or -1 when it drew nothing.
    using DrawCallSource = std::function<int()>;

    FrameProfiler(std::vector<std::string> phaseNames, Classifier classify,
                  DrawCallSource drawCalls = nullptr);

    void Record(const FrameTiming& timing);

    struct Figures {
        int64_t frames = 0;
        int64_t medianUs = 0, p99Us = 0, maxUs = 0;  // CPU frame time
        int64_t maxFrame = -1;    // index among all recorded frames of the slowest one
        int64_t secondMaxUs = 0;  // the slowest frame but one
        int drawCallsMedian = -1, drawCallsMax = -1;  // -1: no frame of the phase was drawn
        double fixedShare = 0;  // fixed-step time / CPU time, summed over the phase
    };
    Figures PhaseFigures(size_t phase) const;
    const std::vector<std::string>& phaseNames() const { return names_; }
    int64_t framesRecorded() const { return recorded_; }

    // {"<phase>": {"frames", "cpuUs": {"median", "p99", "max"}, "maxFrame",
    //  "drawCalls": {"median", "max"} (null when nothing was drawn), "fixedShare"}, ...}
    // Phases without frames are left out.
    nlohmann::json ToJson() const;

private:
    struct Phase {
        std::vector<int64_t> cpuNs;
        std::vector<int64_t> frameIndex;
        std::vector<int> drawCalls;
        int64_t totalNs = 0, fixedNs = 0;
    };
    std::vector<std::string> names_;
    Classifier classify_;
    DrawCallSource drawCalls_;
    std::vector<Phase> phases_;
    int64_t recorded_ = 0;
};

}  // namespace engine
