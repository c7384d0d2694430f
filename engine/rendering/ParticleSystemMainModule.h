#pragma once
// The main settings of a particle system, as designers and game code set
// them. Times in seconds, speeds in world units per second, sizes in world
// units.

#include "engine/core/FieldList.h"
#include "engine/math/Color.h"
#include "engine/rendering/ParticleSystemStopAction.h"

namespace engine {

struct ParticleSystemMainModule {
  float duration = 1.0f;
  bool loop = true;
  float startDelay = 0.0f;
  float startLifetime = 1.0f;
  float startSpeed = 1.0f;
  float startSize = 1.0f;
  Color startColor = Color::white;
  float gravityModifier = 0.0f;
  float simulationSpeed = 1.0f;
  // Simulate on unscaled frame time (unaffected by slow motion).
  bool useUnscaledTime = false;
  bool playOnAwake = true;
  int maxParticles = 1000;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

  static void DeclareFields(FieldListBuilder& f) {
    f.Add("duration", &ParticleSystemMainModule::duration);
    f.Add("loop", &ParticleSystemMainModule::loop);
    f.Add("startDelay", &ParticleSystemMainModule::startDelay);
    f.Add("startLifetime", &ParticleSystemMainModule::startLifetime);
    f.Add("startSpeed", &ParticleSystemMainModule::startSpeed);
    f.Add("startSize", &ParticleSystemMainModule::startSize);
    f.Add("startColor", &ParticleSystemMainModule::startColor);
    f.Add("gravityModifier", &ParticleSystemMainModule::gravityModifier);
    f.Add("simulationSpeed", &ParticleSystemMainModule::simulationSpeed);
    f.Add("useUnscaledTime", &ParticleSystemMainModule::useUnscaledTime);
    f.Add("playOnAwake", &ParticleSystemMainModule::playOnAwake);
    f.Add("maxParticles", &ParticleSystemMainModule::maxParticles);
    f.Add("stopAction", &ParticleSystemMainModule::stopAction)
        .Names({{"None", 0}, {"Disable", 1}, {"Destroy", 2}, {"Callback", 3}});
  }
};

}  // namespace engine
