// Feeds an arbitrary save to the game's start-up: the input becomes keys and values in the store
// (mostly the game's own keys, so the values reach the code that reads them), then every manager
// loads from it in the start-up order and the level is built and played for a few frames.
//
// No seeds are needed (the input is decoded, not parsed); run with scripts/fuzz.sh, or by hand:
//   <build>/fuzz_save_loader -max_total_time=60 <corpus folder>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/GameComponents.h"
#include "game/core/CoDelegator.h"
#include "game/core/StartUp.h"
#include "game/data/SaveKeys.h"
#include "game/economy/UpgradeKind.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/meta/SignMgr.h"

namespace {

// The keys a save holds; ids are appended to the per-level and per-item ones. The game has one map,
// so each upgrade kind's level is under its key with map id 0 ("EquipData0").
std::vector<std::string> GameKeys() {
  std::vector<std::string> keys = {SaveKeys::GOLD, SaveKeys::LEVEL};
  for (const UpgradeKind& kind : kUpgradeKinds) keys.push_back(std::string(kind.saveKey) + "0");
  keys.insert(keys.end(),
              {SaveKeys::PEOPLE_NUMBER, SaveKeys::PEOPLE_DELIVERING, SaveKeys::GRADE, SaveKeys::LAST_SIGNED_TIME,
               SaveKeys::USE_ITEM_ID, SaveKeys::OPEN_MUSIC, SaveKeys::OPEN_VIRATE, SaveKeys::OPEN_SOUND,
               SaveKeys::LEVEL_GOLD, SaveKeys::GUIDE_MOVE, SaveKeys::ELEVATOR, SaveKeys::FIRE_ENGINE,
               SaveKeys::WATERING_CAR, SaveKeys::BUNDLE_GAME_COUNT, SaveKeys::BUNDLE_SUCCESSFUL_GAME_COUNT,
               SaveKeys::BUNDLE_LEVEL, "SignInDay", "BestScore", "Nothing", "GradeNum", "GameTimes", "ReliveTimes"});
  return keys;
}
const std::vector<std::string> kKeys = GameKeys();
const std::string kPrefixes[] = {SaveKeys::FIRE,   SaveKeys::TARGET,         SaveKeys::HUMAN_SAVED,
                                            SaveKeys::REWARD,        SaveKeys::TASK_COMPLETE,  SaveKeys::UNLOCK_ITEM_ID,
                                            SaveKeys::NEW_ITEM_ID};

std::string PickKey(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return kKeys[in.ConsumeIntegralInRange<size_t>(0, kKeys.size() - 1)];
    case 1:
      return in.PickValueInArray(kPrefixes) + std::to_string(in.ConsumeIntegralInRange(-1, 12));
    case 2:
      return SaveKeys::HUMAN + std::to_string(in.ConsumeIntegralInRange(0, 8)) + "_" +
             std::to_string(in.ConsumeIntegralInRange(0, 4));
    default:
      return in.ConsumeRandomLengthString(24);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEchoToStderr(false);
  engine::AudioDevice::UseSilent();
  engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
  RegisterGameComponents();
  StartUp::Run(StartUp::Tables);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  engine::Prefs::Reset();
  engine::PrefsStore& store = engine::Prefs::Get();
  while (in.remaining_bytes() > 0) {
    const std::string key = PickKey(in);
    switch (in.ConsumeIntegralInRange(0, 2)) {
      case 0:
        store.SetInt(key, in.ConsumeIntegral<int32_t>());
        break;
      case 1:
        store.SetFloat(key, in.ConsumeFloatingPoint<float>());
        break;
      default:
        store.SetString(key, in.ConsumeRandomLengthString(64));
        break;
    }
  }

  // A new scene on every run, as a restart of the game would find it.
  engine::Engine& engine = engine::Engine::Get();
  LevelMgr::Instance().ClearMsg();
  engine.SetPlatform(nullptr);
  engine.SetRenderer(nullptr);
  engine.Reset();
  engine.SetPhysics(&engine::PhysicsWorld::Get());
  engine::SceneObject::Create("Launch")->AddComponent<CoDelegator>();

  // The managers that read the save, in the start-up order, then the player's data.
  StartUp::Run(StartUp::kWorld | StartUp::kMeta);
  PlayerMgr::Instance().InitData();
  SignMgr::Instance().HasCanSign();
  // A few frames of play on what was loaded: the watering car's income, the people's count.
  for (int frame = 0; frame < 3; ++frame) {
    engine.RunFrame(1.0f / 60.0f);
    LevelMgr::Instance().OnUpdate();
  }
  return 0;
}
