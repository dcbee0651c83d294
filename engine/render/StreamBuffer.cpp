// The ring of streaming vertex buffers.
#include "engine/render/StreamBuffer.h"

#include <algorithm>

#include "engine/render/Gl.h"

namespace engine {

StreamBuffer::~StreamBuffer() {
  for (uint32_t b : buffers_) {
    if (b) glDeleteBuffers(1, &b);
  }
}

uint32_t StreamBuffer::Upload(const void* data, size_t bytes) {
  if (!buffers_[0]) glGenBuffers(GLsizei(kRing), buffers_.data());
  const size_t i = next_;
  next_ = (next_ + 1) % kRing;
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[i]);
  if (bytes > capacity_[i]) {
    // Room to spare, so a scene that grows a little does not make storage again every frame.
    capacity_[i] = std::max(bytes + bytes / 2, size_t(4096));
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_[i]), nullptr, GL_DYNAMIC_DRAW);
    ++allocations_;
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
  return buffers_[i];
}

}  // namespace engine
