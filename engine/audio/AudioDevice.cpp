// Choosing the sound output once per process.
#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Never destroyed: clips cached until process end still refer to the backend's samples.
AudioBackend*& Current() {
  static AudioBackend* backend = nullptr;
  return backend;
}

}  // namespace

AudioBackend& AudioDevice::Get() {
  AudioBackend*& backend = Current();
  if (!backend) {
    std::string error;
    if (auto device = SdlAudioBackend::Open(&error)) {
      backend = device.release();
    } else {
      Log::Info("No audio device (" + error + "); sounds play silently");
      backend = new SilentBackend();
    }
  }
  return *backend;
}

bool AudioDevice::isSilent() { return Get().silent(); }

void AudioDevice::UseSilent() {
  AudioBackend*& backend = Current();
  if (!backend) backend = new SilentBackend();
}

}  // namespace engine
