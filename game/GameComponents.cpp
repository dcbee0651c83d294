// The game's component types, by the names templates use.
#include "game/GameComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Layers.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "game/SDKBundle/TarnicSDKBundle.h"
#include "game/core/CoDelegator.h"
#include "game/core/EnumNames.h"
#include "game/core/Launch.h"
#include "game/data/RecycleParticle.h"
#include "game/data/SoundMgr.h"
#include "game/gameplay/GameplayComponents.h"
#include "game/gameplay/CoinProxy.h"
#include "game/ui/WindowComponents.h"

void RegisterGameComponents() {
  // The layer the firefighter's obstacle check sweeps against in the building.
  engine::Layers::Register(8, "Obstacle");
  // The engine's types first: the game's templates name them too.
  engine::RegisterPhysicsComponents();
  engine::RegisterAnimComponents();
  engine::RegisterRenderComponents();
  engine::RegisterUIComponents();
  engine::RegisterComponent<Launch>("Launch");
  engine::RegisterComponent<CoDelegator>("CoDelegator");
  engine::RegisterParticleComponents();
  engine::RegisterAudioComponents();
  engine::RegisterComponent<SoundMgr>("SoundMgr");
  engine::RegisterComponent<RecycleParticle>("RecycleParticle");
  RegisterWindowComponents();
  RegisterGameplayComponents();
  CoinProxy::Register();
  engine::RegisterComponent<TarnicSDKBundle>("TarnicSDKBundle")
      .Enum("logLevel", &TarnicSDKBundle::logLevel, EnumNamePairs<TarnicLog::Level>());
}
