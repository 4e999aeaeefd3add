/*
 * Replaces global new and delete with malloc and free, tallying calls and requested bytes per
 * thread.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local size_t t_allocations = 0;
thread_local size_t t_bytes = 0;
}

namespace quill::test {
size_t AllocationCount() { return t_allocations; }
size_t AllocatedBytes() { return t_bytes; }
}  // namespace quill::test

void* operator new(std::size_t size) {
    ++t_allocations;
    t_bytes += size;
    // malloc(0) may return null, which would pass for exhausted memory, so one byte is requested.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
