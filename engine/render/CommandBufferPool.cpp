/*
 * One list owns the buffers for the life of the process, while plain pointers to them move between
 * a free list and an active list. Get takes a free buffer or makes one, and Release clears it and
 * puts it back.
 */
#include "engine/render/CommandBufferPool.h"

#include <algorithm>

namespace engine {

std::vector<std::unique_ptr<CommandBuffer>>& CommandBufferPool::All() {
    // Never destroyed: a buffer still holding a texture (an engine Object) at exit must not
    // outlive the Object slot table.
    static auto& all = *new std::vector<std::unique_ptr<CommandBuffer>>();
    return all;
}
std::vector<CommandBuffer*>& CommandBufferPool::Free() {
    static std::vector<CommandBuffer*> free;
    return free;
}
std::vector<CommandBuffer*>& CommandBufferPool::Active() {
    static std::vector<CommandBuffer*> active;
    return active;
}

CommandBuffer* CommandBufferPool::Get(std::string_view name) {
    CommandBuffer* cmd;
    if (Free().empty()) {
        All().push_back(std::make_unique<CommandBuffer>());
        cmd = All().back().get();
    } else {
        cmd = Free().back();
        Free().pop_back();
    }
    cmd->SetName(name);
    Active().push_back(cmd);
    return cmd;
}

void CommandBufferPool::Release(CommandBuffer* cmd) {
    if (!cmd) return;
    auto& active = Active();
    // The search starts at the newest buffer. One that isn't active is ignored, so a second
    // Release can't put it in the free list twice.
    auto it = std::find(active.rbegin(), active.rend(), cmd);
    if (it == active.rend()) return;
    // base() of a reverse iterator lies one element further on, hence the next().
    active.erase(std::next(it).base());
    cmd->Clear();
    Free().push_back(cmd);
}

size_t CommandBufferPool::CountAll() {
    return All().size();
}
size_t CommandBufferPool::CountInactive() {
    return Free().size();
}
size_t CommandBufferPool::ActiveMark() {
    return Active().size();
}

void CommandBufferPool::ReleaseSince(size_t mark) {
    while (Active().size() > mark) Release(Active().back());
}

}  // namespace engine
