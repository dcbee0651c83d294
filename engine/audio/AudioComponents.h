// Registers the audio module's component types for templates.
#pragma once

namespace engine {

void RegisterAudioComponents();

}  // namespace engine
