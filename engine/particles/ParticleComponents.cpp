// The particle effect as templates author it.
#include "engine/particles/ParticleComponents.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/particles/ParticleEffect.h"

namespace engine {
namespace {

// Reads a number by value for settings that go through a setter; SetDuration and SetStartLifetime
// then clamp it, so an authored duration of 0 becomes 0.05 seconds.
float ReadFloat(const nlohmann::json& j) {
  float v = 0.0f;
  JsonRead(j, v);
  return v;
}

// The list is built in full before it is returned, so a bad entry throws and leaves the effect's
// bursts as they were. Entries need no order and may share a time: EmitSpan adds up every match,
// so counts of 10 and 5 at 0.5 seconds emit 15.
std::vector<ParticleBurst> ReadBursts(const nlohmann::json& j) {
  if (!j.is_array()) throw std::runtime_error("expected an array of {\"time\": seconds, \"count\": n}");
  std::vector<ParticleBurst> bursts;
  for (const auto& item : j) {
    // With both keys present, a size of 2 means there is no third, so an unknown key is refused
    // rather than ignored.
    if (!item.is_object() || !item.contains("time") || !item.contains("count") || item.size() != 2) {
      throw std::runtime_error("expected an array of {\"time\": seconds, \"count\": n}");
    }
    ParticleBurst b;
    JsonRead(item["time"], b.time);
    JsonRead(item["count"], b.count);
    // A time is not compared with the duration here; EmitSpan excludes the end of its span, so a
    // burst at 5 in a 5-second cycle never fires.
    if (b.time < 0.0f || b.count < 0) throw std::runtime_error("a burst needs a time and a count of 0 or more");
    bursts.push_back(b);
  }
  return bursts;
}

}  // namespace

// Field binds a public member directly; Custom serves the private settings with setters and the
// values that need checking first.
void RegisterParticleComponents() {
  RegisterComponent<ParticleEffect>("ParticleEffect")
      .Custom("duration", [](ParticleEffect& e, const nlohmann::json& j) { e.SetDuration(ReadFloat(j)); })
      .Custom("looping",
              [](ParticleEffect& e, const nlohmann::json& j) {
                bool on = true;
                JsonRead(j, on);
                e.SetLooping(on);
              })
      .Custom("startLifetime", [](ParticleEffect& e, const nlohmann::json& j) { e.SetStartLifetime(ReadFloat(j)); })
      .Field("rateOverTime", &ParticleEffect::rateOverTime)
      .Custom("bursts", [](ParticleEffect& e, const nlohmann::json& j) { e.bursts = ReadBursts(j); })
      .Enum("shape", &ParticleEffect::shape,
            {{"Point", ParticleShape::Point},
             {"Sphere", ParticleShape::Sphere},
             {"Cone", ParticleShape::Cone},
             {"Box", ParticleShape::Box}})
      .Field("radius", &ParticleEffect::radius)
      .Field("angle", &ParticleEffect::angle)
      .Field("boxSize", &ParticleEffect::boxSize)
      .Field("startSpeed", &ParticleEffect::startSpeed)
      .Field("startSize", &ParticleEffect::startSize)
      .Field("sizeOverLifetime", &ParticleEffect::sizeOverLifetime)
      .Field("startColor", &ParticleEffect::startColor)
      .Field("endColor", &ParticleEffect::endColor)
      .Field("gravityModifier", &ParticleEffect::gravityModifier)
      .Enum("simulationSpace", &ParticleEffect::simulationSpace,
            {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}})
      .Field("playOnAwake", &ParticleEffect::playOnAwake)
      .Custom("maxParticles",
              [](ParticleEffect& e, const nlohmann::json& j) {
                int n = 0;
                JsonRead(j, n);
                // A cap keeps a typo from reserving gigabytes when the effect wakes up.
                if (n < 0 || n > 100000) throw std::runtime_error("expected 0 to 100000 particles");
                // Reserve turns this into vector capacity on Awake or Play, and Emit stops at that
                // capacity.
                e.maxParticles = n;
              })
      .Field("material", &ParticleEffect::material);
}

}  // namespace engine
