/*
 * Collects the slots of released resources until the live back-end drains them; setting a new
 * epoch drops those still waiting, as their indices belong to the old one.
 */
#include "engine/render/GpuHandle.h"

namespace engine {

void GpuReleaseQueue::Release(GpuKind kind, GpuHandle& handle) {
    if (handle.epoch != 0 && handle.epoch == liveEpoch_) pending_.push_back({kind, handle.index});
    handle.epoch = 0;
}

void GpuReleaseQueue::SetLiveEpoch(uint32_t epoch) {
    liveEpoch_ = epoch;
    pending_.clear();
}

void GpuReleaseQueue::Drain(std::vector<Entry>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace engine
