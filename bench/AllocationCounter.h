// Counts every heap allocation of a benchmark program through a replaced global operator new.
// Include it in exactly one file of each benchmark executable (each benchmark is one file).
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<uint64_t> g_allocations{0};

// Allocations since the program started; read it before and after the code being measured.
inline uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

namespace detail {
inline void* Allocate(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
inline void* AllocateAligned(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace detail

}  // namespace bench

void* operator new(std::size_t size) { return bench::detail::Allocate(size); }
void* operator new[](std::size_t size) { return bench::detail::Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return bench::detail::AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return bench::detail::AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
