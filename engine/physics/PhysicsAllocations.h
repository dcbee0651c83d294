// Counts the heap blocks Bullet takes, so benchmarks can hold a physics step to zero allocations.
#pragma once

#include <cstdint>

namespace engine {

// Bullet allocates through its own hooks, not operator new; this routes them through a counter.
class PhysicsAllocations {
 public:
  // Call before the physics world is made; safe to call again.
  static void StartCounting();
  static uint64_t count();
};

}  // namespace engine
