// The sound output in use: a real device when one opens, otherwise the silent backend.
#pragma once

namespace engine {

class AudioBackend;

class AudioDevice {
 public:
  // Opens the output on first use; the choice holds for the life of the process.
  static AudioBackend& Get();
  static bool isSilent();
  // Chooses the silent backend before anything has opened a device (tests, tools, benchmarks).
  static void UseSilent();
};

}  // namespace engine
