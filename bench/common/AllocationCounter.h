#pragma once
// Every heap allocation of a benchmark program is counted, so each benchmark can report how many a frame or
// a step makes. Linking this library replaces the global operator new and delete.

#include <cstdint>

namespace zandor_bench {

// Allocations made by the process so far.
uint64_t AllocationCount();

}  // namespace zandor_bench
