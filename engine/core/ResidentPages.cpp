/*
 * Takes page-aligned, zeroed blocks from mmap, or from operator new under AddressSanitizer, and
 * gives them back the matching way.
 */
#include "engine/core/ResidentPages.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

namespace engine {

#if defined(SINKHOLE_ADDRESS_SANITIZER)
void* TakeResidentPages(std::size_t bytes) {
    void* block = ::operator new (bytes, std::align_val_t{4096});
    // Matches the zeroed pages an anonymous mapping delivers.
    std::memset(block, 0, bytes);
    return block;
}
void GiveBackPages(void* block, std::size_t) noexcept {
    ::operator delete (block, std::align_val_t{4096});
}
#else
void* TakeResidentPages(std::size_t bytes) {
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    // mmap reports failure as MAP_FAILED, which is not null.
    if (block == MAP_FAILED) throw std::bad_alloc();
    return block;
}
void GiveBackPages(void* block, std::size_t bytes) noexcept {
    if (block) munmap(block, bytes);
}
#endif

}  // namespace engine
