// Vertex data rewritten every frame (instances, sprites, interface, particles) in a small ring of
// GL buffers: each frame writes the one the GPU finished with longest ago, and a buffer's storage is
// only made again when a frame needs more room than it has ever had.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class StreamBuffer {
 public:
  StreamBuffer() = default;
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  // Writes `bytes` from `data` into the next buffer of the ring, leaves it bound to GL_ARRAY_BUFFER
  // and returns its name. The buffers are created on first use.
  uint32_t Upload(const void* data, size_t bytes);
  // The GL context went away and took its objects with it: the names are let go without deleting
  // them (a lost context has no objects to delete, and a new one may reuse the names).
  void Forget() {
    buffers_ = {};
    capacity_ = {};
    next_ = 0;
  }
  // How many times storage was (re)made; steady frames add nothing.
  int allocations() const { return allocations_; }

 private:
  static constexpr size_t kRing = 3;
  std::array<uint32_t, kRing> buffers_{};
  std::array<size_t, kRing> capacity_{};
  size_t next_ = 0;
  int allocations_ = 0;
};

}  // namespace engine
