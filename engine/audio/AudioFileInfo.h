// Length, rate and channels read from a .wav or .ogg (Vorbis) file's headers, without decoding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct AudioFileInfo {
  float length = 0.0f;
  int frequency = 0;
  int channels = 0;

  // Nothing, with `error` saying why, when the bytes are neither a PCM WAV nor an Ogg Vorbis file.
  static std::optional<AudioFileInfo> Read(std::string_view bytes, std::string* error = nullptr);
};

}  // namespace engine
