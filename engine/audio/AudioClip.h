// A loaded sound: its name, length and, on a real device, its decoded samples.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct AudioClip {
  std::string name;       // the file name without folder or extension
  float length = 0.0f;    // seconds
  int frequency = 0;      // samples per second of the file
  int channels = 0;
  std::shared_ptr<void> samples;  // the backend's decoded form; empty on the silent backend
};

}  // namespace engine
