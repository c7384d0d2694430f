#pragma once
// Continuous emission of a particle system: particles per second while it
// emits.

#include "engine/core/FieldList.h"

namespace engine {

struct ParticleSystemEmissionModule {
  bool enabled = true;
  float rateOverTime = 10.0f;

  static void DeclareFields(FieldListBuilder& f) {
    f.Add("enabled", &ParticleSystemEmissionModule::enabled);
    f.Add("rateOverTime", &ParticleSystemEmissionModule::rateOverTime);
  }
};

}  // namespace engine
