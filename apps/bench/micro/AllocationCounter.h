#pragma once
#include <atomic>
#include <cstdint>

// Counts heap allocations made through operator new (replaced in AllocationCounter.cpp),
// so benchmarks can report allocations per frame next to the time.
namespace bench {
std::uint64_t Allocations();
}
