// Feeds arbitrary text to the template parser with every component type registered, and builds what parses.
//
// Seeds are the committed assets' templates; run with scripts/fuzz.sh, or by hand:
//   mkdir -p /tmp/template-corpus && find assets -name '*.json' -exec cp {} /tmp/template-corpus/ \;
//   <build>/fuzz_template_loader -max_total_time=60 /tmp/template-corpus
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "game/GameComponents.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEchoToStderr(false);
  // No sound device in a fuzzing run; clips named by templates still load and keep their length.
  engine::AudioDevice::UseSilent();
  // Nested templates and clips resolve against the shipped assets.
  engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
  // The game's own list, and the engine modules it may not name yet (registering twice is harmless).
  RegisterGameComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto parsed = engine::Template::Parse(text, "fuzz.json", &error);
  if (!parsed) {
    // A rejection always says where.
    if (error.rfind("fuzz.json: ", 0) != 0) std::abort();
    return 0;
  }
  parsed->Instantiate();
  engine::Engine::Get().Reset();
  // Clearing the world must leave no effect behind for the renderer.
  if (!engine::ParticleEffect::All().empty()) std::abort();
  return 0;
}
