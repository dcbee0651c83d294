// The game's component types, by the names templates use.
#include "game/GameComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/particles/ParticleComponents.h"
#include "game/SDKBundle/TarnicSDKBundle.h"
#include "game/core/CoDelegator.h"
#include "game/core/Launch.h"
#include "game/data/RecycleParticle.h"
#include "game/data/SoundMgr.h"

void RegisterGameComponents() {
  engine::RegisterComponent<Launch>("Launch");
  engine::RegisterComponent<CoDelegator>("CoDelegator");
  engine::RegisterParticleComponents();
  engine::RegisterAudioComponents();
  engine::RegisterComponent<SoundMgr>("SoundMgr");
  engine::RegisterComponent<RecycleParticle>("RecycleParticle");
  engine::RegisterComponent<TarnicSDKBundle>("TarnicSDKBundle")
      .Enum("logLevel", &TarnicSDKBundle::logLevel,
            {{"ERROR", TarnicLog::Level::ERROR}, {"WARNING", TarnicLog::Level::WARNING}, {"DEBUG", TarnicLog::Level::DEBUG}});
}
