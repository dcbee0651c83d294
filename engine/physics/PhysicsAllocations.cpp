// Bullet's allocation hooks, counted; the blocks still come from malloc, so switching mid-run is safe.
#include "engine/physics/PhysicsAllocations.h"

#include <atomic>
#include <cstdlib>

#include <LinearMath/btAlignedAllocator.h>

namespace engine {
namespace {

std::atomic<uint64_t> allocations{0};

void* CountedAlloc(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}

void CountedFree(void* block) { std::free(block); }

}  // namespace

void PhysicsAllocations::StartCounting() { btAlignedAllocSetCustom(CountedAlloc, CountedFree); }

uint64_t PhysicsAllocations::count() { return allocations.load(std::memory_order_relaxed); }

}  // namespace engine
