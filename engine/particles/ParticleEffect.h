// A particle effect: emits camera-facing sprites from a shape and ages them in the frame loop.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/particles/Particle.h"

namespace engine {

enum class ParticleShape { Point, Sphere, Cone, Box };
enum class ParticleSpace { Local, World };

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 0;
};

class ParticleEffect : public Component {
 public:
  // Authored settings; change them before Play.
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float radius = 1.0f;                 // sphere and cone
  float angle = 25.0f;                 // cone half-angle in degrees, opening along the object's up
  glm::vec3 boxSize{1.0f};             // box, centred on the object
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  glm::vec2 sizeOverLifetime{1.0f, 1.0f};  // size multiplier at birth and at death
  Color startColor = Color::White();
  Color endColor = Color::White();  // a lower alpha fades particles out
  float gravityModifier = 0.0f;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  bool playOnAwake = true;
  int maxParticles = 1000;
  std::string material;  // material resource path the renderer draws with

  ParticleEffect() = default;
  ~ParticleEffect() override;

  // Starts emitting from the beginning of a cycle; particles already out keep going.
  void Play(bool withChildren = true);
  // Stops emitting; unless the particles may finish, they are removed at once.
  void Stop(bool withChildren = true, bool letParticlesFinish = true);
  // Removes every live particle.
  void Clear(bool withChildren = true);

  // Emitting, or a one-shot past its duration whose last particles still fly.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Playing or with live particles, here or (by default) in any child effect.
  bool isAlive(bool withChildren = true) const;
  // Length of one emission cycle in seconds.
  float duration() const { return duration_; }
  void SetDuration(float seconds);
  bool looping() const { return looping_; }
  void SetLooping(bool on) { looping_ = on; }
  // Every particle lives this long.
  float startLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds);
  // Seconds into the current cycle.
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Every enabled effect on an active object, for the renderer.
  static const std::vector<ParticleEffect*>& All();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // One simulation step of `dt` seconds: ages and moves particles, then emits.
  void Simulate(float dt);

 private:
  void Reserve();
  void Unregister();
  void Emit(int count);
  void Age(float dt);
  void RunEmission(float dt);
  // Bursts and rate emission for the cycle span [from, to).
  void EmitSpan(float from, float to);
  std::vector<ParticleEffect*> SelfAndChildren() const;

  struct LocalState {
    glm::vec3 position;
    glm::vec3 velocity;
  };

  float duration_ = 5.0f;
  bool looping_ = true;
  float startLifetime_ = 5.0f;
  std::vector<Particle> particles_;
  std::vector<LocalState> local_;  // positions in the object's space, for local simulation
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.0f;
  int registeredAt_ = -1;
  uint32_t emitted_ = 0;
};

}  // namespace engine
