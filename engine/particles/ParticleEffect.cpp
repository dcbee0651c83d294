// Particle emission, ageing and the registry of live effects the renderer walks.
#include "engine/particles/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};
constexpr float kAgeRounding = 1e-4f;

// Never destroyed: the world is torn down at process exit after function statics made later than
// itself, and its effects leave this list as they go.
std::vector<ParticleEffect*>& Registry() {
  static auto* all = new std::vector<ParticleEffect*>();
  return *all;
}

glm::vec3 RandomDirection() {
  float z = Random::Range(-1.0f, 1.0f);
  float phi = Random::Range(0.0f, glm::two_pi<float>());
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

ParticleEffect::~ParticleEffect() {
  // The world can be cleared without hooks (tests, process end); never leave a dangling entry.
  Unregister();
}

const std::vector<ParticleEffect*>& ParticleEffect::All() { return Registry(); }

void ParticleEffect::SetDuration(float seconds) { duration_ = std::max(seconds, 0.05f); }

void ParticleEffect::SetStartLifetime(float seconds) { startLifetime_ = std::max(seconds, 0.0f); }

void ParticleEffect::Awake() { Reserve(); }

void ParticleEffect::OnEnable() {
  if (registeredAt_ < 0) {
    registeredAt_ = static_cast<int>(Registry().size());
    Registry().push_back(this);
  }
  if (playOnAwake) Play(false);
}

void ParticleEffect::OnDisable() { Unregister(); }

void ParticleEffect::Unregister() {
  if (registeredAt_ < 0) return;
  auto& all = Registry();
  ParticleEffect* last = all.back();
  all[registeredAt_] = last;
  last->registeredAt_ = registeredAt_;
  all.pop_back();
  registeredAt_ = -1;
}

void ParticleEffect::Update() { Simulate(Time::deltaTime()); }

void ParticleEffect::Reserve() {
  // The whole capacity up front, so the frame loop never allocates for particles.
  const auto capacity = static_cast<size_t>(std::max(maxParticles, 0));
  if (particles_.capacity() < capacity) particles_.reserve(capacity);
  if (simulationSpace == ParticleSpace::Local && local_.capacity() < capacity) local_.reserve(capacity);
}

std::vector<ParticleEffect*> ParticleEffect::SelfAndChildren() const {
  // Inactive children too: an effect is stopped while its object is being hidden.
  return gameObject().GetComponentsInChildren<ParticleEffect>(true);
}

void ParticleEffect::Play(bool withChildren) {
  auto start = [](ParticleEffect& e) {
    if (e.emitting_) return;
    e.Reserve();
    e.playing_ = true;
    e.emitting_ = true;
    e.time_ = 0.0f;
  };
  if (!withChildren) {
    start(*this);
    return;
  }
  for (ParticleEffect* e : SelfAndChildren()) start(*e);
}

void ParticleEffect::Stop(bool withChildren, bool letParticlesFinish) {
  auto stop = [letParticlesFinish](ParticleEffect& e) {
    e.playing_ = false;
    e.emitting_ = false;
    if (!letParticlesFinish) e.Clear(false);
  };
  if (!withChildren) {
    stop(*this);
    return;
  }
  for (ParticleEffect* e : SelfAndChildren()) stop(*e);
}

void ParticleEffect::Clear(bool withChildren) {
  if (!withChildren) {
    particles_.clear();
    local_.clear();
    return;
  }
  for (ParticleEffect* e : SelfAndChildren()) e->Clear(false);
}

bool ParticleEffect::isAlive(bool withChildren) const {
  if (!withChildren) return playing_ || !particles_.empty();
  for (ParticleEffect* e : SelfAndChildren()) {
    if (e->playing_ || !e->particles_.empty()) return true;
  }
  return false;
}

void ParticleEffect::Simulate(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  Age(dt);
  if (emitting_) RunEmission(dt);
  // A one-shot stays playing until its last particle has gone, as a player sees it.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEffect::Age(float dt) {
  const bool local = simulationSpace == ParticleSpace::Local && local_.size() == particles_.size();
  const Transform& t = transform();
  glm::vec3 gravity = kGravity * gravityModifier;
  glm::mat4 toWorld(1.0f);
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  if (local) {
    rotation = t.rotation();
    toWorld = t.localToWorldMatrix();
    gravity = glm::inverse(rotation) * gravity;
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    // Ages are sums of float frame times; one due to end this frame must not outlive it by rounding,
    // or a pooled effect put away after duration + lifetime would keep a last particle.
    if (p.age >= p.lifetime - kAgeRounding) {
      // Swap with the last: order does not matter to the renderer, which sorts by depth.
      p = particles_.back();
      particles_.pop_back();
      if (local) {
        local_[i] = local_.back();
        local_.pop_back();
      }
      continue;
    }
    const float life = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    p.size = startSize * (sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) * life);
    p.color = Lerp(startColor, endColor, life);
    if (local) {
      LocalState& s = local_[i];
      s.velocity += gravity * dt;
      s.position += s.velocity * dt;
      p.position = glm::vec3(toWorld * glm::vec4(s.position, 1.0f));
      p.velocity = rotation * s.velocity;
    } else {
      p.velocity += gravity * dt;
      p.position += p.velocity * dt;
    }
    ++i;
  }
}

void ParticleEffect::RunEmission(float dt) {
  float from = time_;
  float to = time_ + dt;
  while (to >= duration_) {
    EmitSpan(from, duration_);
    if (!looping_) {
      time_ = duration_;
      emitting_ = false;
      return;
    }
    to -= duration_;
    from = 0.0f;
  }
  EmitSpan(from, to);
  time_ = to;
}

void ParticleEffect::EmitSpan(float from, float to) {
  double count = 0.0;
  for (const ParticleBurst& b : bursts) {
    if (b.time >= from && b.time < to) count += b.count;
  }
  // Counted from the start of the cycle, so a cycle emits rate x duration whatever the frame times.
  if (rateOverTime > 0.0f) {
    const double rate = rateOverTime;
    count += std::floor(rate * to) - std::floor(rate * from);
  }
  const double room = static_cast<double>(particles_.capacity() - particles_.size());
  if (count >= 1.0) Emit(static_cast<int>(std::min(count, room)));
}

void ParticleEffect::Emit(int count) {
  const auto capacity = static_cast<int>(particles_.capacity());
  count = std::min(count, capacity - static_cast<int>(particles_.size()));
  if (count <= 0) return;
  const bool local = simulationSpace == ParticleSpace::Local;
  const Transform& t = transform();
  const glm::mat4 toWorld = t.localToWorldMatrix();
  const glm::quat rotation = t.rotation();
  for (int n = 0; n < count; ++n) {
    glm::vec3 pos(0.0f);
    glm::vec3 dir(0.0f, 1.0f, 0.0f);
    switch (shape) {
      case ParticleShape::Point:
        dir = RandomDirection();
        break;
      case ParticleShape::Sphere:
        dir = RandomDirection();
        pos = dir * (radius * std::cbrt(Random::value()));
        break;
      case ParticleShape::Cone: {
        // Points further from the centre of the base leave at a wider angle, up to `angle`.
        const float phi = Random::Range(0.0f, glm::two_pi<float>());
        const float spread = std::sqrt(Random::value());
        const glm::vec3 radial(std::cos(phi), 0.0f, std::sin(phi));
        pos = radial * (radius * spread);
        const float tilt = glm::radians(angle) * spread;
        dir = glm::vec3(0.0f, std::cos(tilt), 0.0f) + radial * std::sin(tilt);
        break;
      }
      case ParticleShape::Box:
        pos = {Random::Range(-0.5f, 0.5f) * boxSize.x, Random::Range(-0.5f, 0.5f) * boxSize.y,
               Random::Range(-0.5f, 0.5f) * boxSize.z};
        break;
    }
    Particle p;
    p.lifetime = startLifetime_;
    p.size = startSize * sizeOverLifetime.x;
    p.color = startColor;
    p.serial = emitted_++;
    const glm::vec3 velocity = dir * startSpeed;
    p.position = glm::vec3(toWorld * glm::vec4(pos, 1.0f));
    p.velocity = rotation * velocity;
    if (local) {
      // Keep the two arrays in step even if the space was switched after earlier particles.
      local_.resize(particles_.size());
      local_.push_back({pos, velocity});
    }
    particles_.push_back(p);
  }
}

}  // namespace engine
