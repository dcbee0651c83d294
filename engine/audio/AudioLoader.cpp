// The clip cache, on whichever backend the device chose.
#include "engine/audio/AudioLoader.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Turns a resource path into a shared clip: the file is found, its header read, its bytes decoded
// by the device's backend, and the result kept under the path as the caller spelled it. Failures
// are not stored, so asking again goes back to the disk. The map has no lock, so calls must not
// overlap across threads.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioLoader::Load(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto file = Resources::FindFile(path, {".wav", ".ogg"});
  if (!file) return nullptr;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Log::Error(fmt::format("{}: cannot be read", file->string()));
    return nullptr;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string data = bytes.str();
  std::string error;
  auto info = AudioFileInfo::Read(data, &error);
  AudioBackend& backend = AudioDevice::Get();
  auto clip = std::make_shared<AudioClip>();
  clip->name = file->stem().string();
  if (!backend.silent()) {
    clip->samples = backend.Decode(data, &error);
    // On a real device decoding decides: a failed decode discards even a good header, while a
    // decoded file with an unreadable header is accepted with the backend's length and zero rate
    // and channels.
    if (!clip->samples) info.reset();
    else if (!info) info = AudioFileInfo{backend.DecodedLength(clip->samples), 0, 0};
  }
  if (!info) {
    Log::Error(fmt::format("{}: not a playable sound ({})", file->string(), error));
    return nullptr;
  }
  clip->length = info->length;
  clip->frequency = info->frequency;
  clip->channels = info->channels;
  cache.emplace(std::string(path), clip);
  return clip;
}

// Clips still held by a source stay alive through their shared pointers.
void AudioLoader::ClearCache() { Cache().clear(); }

}  // namespace engine
