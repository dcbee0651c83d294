// GL textures for decoded images, uploaded on first use and again whenever the image changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {

struct ImageData;

// Keyed by the image's address and checked by its version and size. A new image that lands at a
// freed one's address with the same version and size would show the old pixels until the entry is
// dropped (after a stretch of frames unused); code that rebuilds images in place raises `version`.
class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture for `image` (a plain white one for null), bound to unit 0.
  void Bind(const ImageData* image);
  uint32_t TextureFor(const ImageData* image);
  // Once a frame: frees textures no draw has asked for in a while (the images may be gone).
  void EndFrame();
  // The GL context went away and took its objects with it: the names are let go without deleting
  // them (a lost context has no objects to delete, and a new one may reuse the names).
  // Each image is uploaded again when next drawn.
  void Forget() {
    entries_.clear();
    white_ = 0;
  }
  size_t size() const { return entries_.size(); }
  // How many times pixels went to the GPU (first uploads and re-uploads).
  int uploads() const { return uploads_; }

 private:
  struct Entry {
    uint32_t texture = 0;
    uint32_t version = 0;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
  };
  std::unordered_map<const ImageData*, Entry> entries_;
  uint32_t white_ = 0;
  int64_t frame_ = 0;
  int uploads_ = 0;
};

}  // namespace engine
