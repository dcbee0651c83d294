// Texture uploads keyed by image pointer and version.
#include "engine/render/TextureCache.h"

#include "engine/render/Gl.h"

#include "engine/resources/ImageData.h"

namespace engine {
namespace {

// Frames an unused texture is kept: long enough to survive a screen being hidden for a moment.
constexpr int64_t kKeepUnusedFrames = 600;

// The new texture stays bound to the active unit, so a caller can upload to it at once. A linear
// minifying filter matters: GL's default one needs mipmaps, and a texture without them would be
// incomplete.
GLuint NewTexture() {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

// The deletes need the GL context still current, so the cache has to go before it.
TextureCache::~TextureCache() {
  for (auto& [image, e] : entries_) glDeleteTextures(1, &e.texture);
  if (white_) glDeleteTextures(1, &white_);
}

uint32_t TextureCache::TextureFor(const ImageData* image) {
  glActiveTexture(GL_TEXTURE0);
  // A pixel array shorter than width * height * 4 also gets the white texture, since the upload
  // would read past its end: a 2 x 2 image needs 16 bytes.
  if (!image || image->width <= 0 || image->height <= 0 ||
      image->rgba.size() < size_t(image->width) * size_t(image->height) * 4) {
    if (!white_) {
      white_ = NewTexture();
      const uint8_t white[4] = {255, 255, 255, 255};
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
    return white_;
  }
  Entry& e = entries_[image];
  e.lastUsed = frame_;
  // This return binds nothing; Bind does that itself.
  if (e.texture && e.version == image->version) return e.texture;
  if (!e.texture) e.texture = NewTexture();
  glBindTexture(GL_TEXTURE_2D, e.texture);
  // Rows go up in memory order, so v = 0 samples the image's top row, as the meshes expect.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A new entry has size 0 x 0, which no image reaching this point can match, so its first upload
  // takes the branch that makes storage.
  if (e.width == image->width && e.height == image->height) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image->width, image->height, GL_RGBA, GL_UNSIGNED_BYTE, image->rgba.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba.data());
  }
  e.width = image->width;
  e.height = image->height;
  e.version = image->version;
  ++uploads_;
  return e.texture;
}

void TextureCache::Bind(const ImageData* image) {
  GLuint t = TextureFor(image);
  glBindTexture(GL_TEXTURE_2D, t);
}

void TextureCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A texture last used in frame 100 stays while frame_ is 700 (a difference of 600) and goes at
    // 701.
    if (frame_ - it->second.lastUsed > kKeepUnusedFrames) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
