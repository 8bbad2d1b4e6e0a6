#pragma once
// GpuHandle: where a CPU-side resource (mesh, texture, shader) lives in the GPU back-end.
//
// The handle is an index into the back-end's own table and is valid only for the back-end
// instance (GL context) whose epoch it carries; a resource drawn by a later context simply
// uploads again. Copies of a resource start without GPU data, so a copy never shares (or
// frees) the original's buffers. When the resource dies it hands its handle to
// GpuReleaseQueue, and the live back-end frees the GPU objects at its next frame.
// Main thread only.
#include <cstdint>
#include <vector>

namespace engine {

enum class GpuKind : uint8_t { Mesh, Texture, Shader };

struct GpuHandle {
    uint32_t epoch = 0;            // 0: nothing on the GPU
    uint32_t index = 0;            // slot in the back-end's table of that kind
    uint32_t uploadedVersion = 0;  // content version last uploaded

    GpuHandle() = default;
    GpuHandle(const GpuHandle&) {}
    GpuHandle& operator=(const GpuHandle&) { return *this; }
};

class GpuReleaseQueue {
public:
    struct Entry {
        GpuKind kind;
        uint32_t index;
    };
    // Called by a dying resource; ignored unless its handle belongs to the live back-end.
    static void Release(GpuKind kind, GpuHandle& handle);
    // The live back-end's epoch (0: none). Set by the back-end on creation and destruction.
    static uint32_t LiveEpoch() { return liveEpoch_; }
    static void SetLiveEpoch(uint32_t epoch);
    // Moves the pending releases into `out` (the back-end frees them).
    static void Drain(std::vector<Entry>& out);

private:
    static inline uint32_t liveEpoch_ = 0;
    static inline std::vector<Entry> pending_;
};

}  // namespace engine
