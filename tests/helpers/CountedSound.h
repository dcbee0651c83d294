// A live sound manager on the silent output, which counts every clip the game starts.
#pragma once

#include <filesystem>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLoader.h"
#include "engine/audio/SilentBackend.h"
#include "engine/resources/Resources.h"
#include "game/data/SoundMgr.h"

namespace testing_support {

// The output silent, with its counts cleared; the manager is the start-up object's if there is one, else a new
// one. The game's clips are loaded from the real assets, so a test on a fixture folder hears them too.
inline engine::SilentBackend& CountedSound() {
  engine::AudioDevice::UseSilent();
  auto& output = dynamic_cast<engine::SilentBackend&>(engine::AudioDevice::Get());
  const std::filesystem::path assets = BRIGADE_ASSETS_DIR;
  if (const std::filesystem::path root = engine::Resources::root(); root != assets) {
    engine::Resources::SetRoot(assets);
    for (const auto& file : std::filesystem::directory_iterator(assets / "Sound")) {
      engine::AudioLoader::Load("Sound/" + file.path().stem().string());
    }
    engine::Resources::SetRoot(root);
  }
  if (SoundMgr::Live() == nullptr) SoundMgr::Instance();
  output.StopAll();
  output.ClearPlays();
  return output;
}

}  // namespace testing_support
