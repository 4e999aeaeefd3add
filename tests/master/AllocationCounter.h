#pragma once
// Counts the heap allocations of this test program (operator new is replaced in
// AllocationCounter.cpp), so a test can show that a path allocates nothing.

#include <cstddef>

namespace quill::test {

// Allocations made so far on this thread.
size_t AllocationCount();

}  // namespace quill::test
