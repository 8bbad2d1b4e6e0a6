#pragma once
// CommandBufferPool: reusable command buffers for render passes. Get takes one (made when the
// pool is empty), Release clears it and gives it back. Every buffer taken during a frame
// must be given back on every path, early returns and exceptions included: hold it in a
// ScopedCommandBuffer where a pass can leave early, and the pipeline gives back whatever a
// pass that threw still held. Process-wide; main thread only.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/CommandBuffer.h"

namespace engine {

class CommandBufferPool {
public:
    static CommandBuffer* Get(std::string_view name = {});
    // Clears `cmd` and returns it to the pool. nullptr, and a buffer already back, are
    // ignored.
    static void Release(CommandBuffer* cmd);

    static size_t CountAll();       // buffers made
    static size_t CountInactive();  // buffers in the pool
    static size_t CountActive() { return CountAll() - CountInactive(); }

    // How many buffers are out; ReleaseSince gives back those taken after that moment.
    static size_t ActiveMark();
    static void ReleaseSince(size_t mark);

private:
    static std::vector<std::unique_ptr<CommandBuffer>>& All();
    static std::vector<CommandBuffer*>& Free();
    static std::vector<CommandBuffer*>& Active();  // in the order they were taken
};

// Takes a buffer from the pool and gives it back when the scope ends.
class ScopedCommandBuffer {
public:
    explicit ScopedCommandBuffer(std::string_view name = {}) : cmd_(CommandBufferPool::Get(name)) {}
    ~ScopedCommandBuffer() { CommandBufferPool::Release(cmd_); }
    ScopedCommandBuffer(const ScopedCommandBuffer&) = delete;
    ScopedCommandBuffer& operator=(const ScopedCommandBuffer&) = delete;

    CommandBuffer& operator*() const { return *cmd_; }
    CommandBuffer* operator->() const { return cmd_; }
    CommandBuffer* get() const { return cmd_; }

private:
    CommandBuffer* cmd_;
};

}  // namespace engine
