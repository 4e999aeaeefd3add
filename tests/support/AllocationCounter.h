#pragma once
// Counts the heap allocations of this test program (operator new is replaced in
// AllocationCounter.cpp), so a test can show that a path allocates nothing.

#include <cstddef>

namespace quill::test {

// Allocations made so far on this thread.
size_t AllocationCount();
// Bytes asked for by those allocations (never decreases).
size_t AllocatedBytes();

}  // namespace quill::test
