// Loading audio clips by resource path ("Sound/coin") from .wav or .ogg files, each once.
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioLoader {
 public:
  // A missing file returns nothing and logs nothing (the caller logs); an unreadable one logs an error.
  static std::shared_ptr<const AudioClip> Load(std::string_view path);
  static void ClearCache();
};

}  // namespace engine
