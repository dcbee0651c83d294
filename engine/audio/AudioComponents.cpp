// The audio source as templates author it.
#include "engine/audio/AudioComponents.h"

#include <stdexcept>
#include <string>

#include "engine/audio/AudioLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentTypeBuilder.h"

namespace engine {

// Makes AudioSource available to templates under its own name, turning the authored clip path into
// a loaded clip and passing the authored volume through the setter.
void RegisterAudioComponents() {
  RegisterComponent<AudioSource>("AudioSource")
      .Custom("clip",
              [](AudioSource& s, const nlohmann::json& j) {
                std::string path;
                JsonRead(j, path);
                // Load also gives null for a file it found but could not read or decode, so the
                // error below covers those cases too.
                s.clip = AudioLoader::Load(path);
                if (!s.clip) throw std::runtime_error("no sound at \"" + path + "\"");
              })
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Custom("volume", [](AudioSource& s, const nlohmann::json& j) {
        float v = 1.0f;
        JsonRead(j, v);
        s.SetVolume(v);
      });
}

}  // namespace engine
