// A linked GL shader program and the locations of its uniforms.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with `error` holding the compiler's or linker's log.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
  // The GL context went away and took its objects with it: the names are let go without deleting
  // them (a lost context has no objects to delete, and a new one may reuse the names).
  void Forget() { id_ = 0; }
  uint32_t id() const { return id_; }
  // -1 when the program has no such (active) uniform.
  int Uniform(const char* name) const;

 private:
  uint32_t id_ = 0;
};

}  // namespace engine
