#pragma once
// RenderStats: what the last frame drew — the figures tests and benchmarks check. The same
// with the null back-end as with GL, since they are counted where draws are issued.
#include <cstdint>

namespace engine {

struct RenderStats {
    int drawCalls = 0;        // every draw call: lists, full-screen draws, shadows included
    int shadowDrawCalls = 0;  // of which in the shadow pass
    int fullScreenDraws = 0;  // of which full-screen
    int instances = 0;        // renderers drawn (instances and merged meshes), shadows included
    int copies = 0;           // target-to-target copies (not draw calls)
    int cameras = 0;

    void Reset() { *this = RenderStats{}; }
};

}  // namespace engine
