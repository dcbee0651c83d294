// The one-shot effects the game plays; a value's name is its template in "Prefab/Particles/".
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

enum class ParticleType : int32_t {
  None = 0,
  FX_Gold = 1,
  Smoke = 2,
};

template <>
struct EnumTraits<ParticleType> {
  static constexpr std::string_view typeName = "ParticleType";
  static constexpr std::array<EnumEntry<ParticleType>, 3> entries{{
      {ParticleType::None, "None"},
      {ParticleType::FX_Gold, "FX_Gold"},
      {ParticleType::Smoke, "Smoke"},
  }};
};
