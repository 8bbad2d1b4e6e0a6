#pragma once
// Memory for a block that is filled as soon as it is taken (a block of the object heap):
// taken from the system with every page of it made resident at once. One call brings in all
// the pages, where touching them one by one costs a page fault each; a pool fill touches
// thousands of fresh pages in a row. Only for memory that would be fresh anyway: a block
// the C heap can carve from memory it already holds costs no fault at all.
//
// Under AddressSanitizer the blocks come from the ordinary heap, so that the sanitizer still
// sees what lives in them.
#include <cstddef>

// Set when building with AddressSanitizer (GCC names it one way, Clang another).
#if defined(__SANITIZE_ADDRESS__)
#define SINKHOLE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SINKHOLE_ADDRESS_SANITIZER 1
#endif
#endif

namespace engine {

// `bytes` of zeroed memory aligned to a page; std::bad_alloc when there is none.
void* TakeResidentPages(std::size_t bytes);
// Gives back a block of TakeResidentPages of the same size.
void GiveBackPages(void* block, std::size_t bytes) noexcept;

}  // namespace engine
