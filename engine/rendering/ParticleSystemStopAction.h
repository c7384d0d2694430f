#pragma once
// What a particle system does when it has stopped (no longer emitting and
// no particle left): nothing, deactivate its object, destroy its object, or
// send the scene message "OnParticlesStopped" to its object.

#include <cstdint>

namespace engine {

enum class ParticleSystemStopAction : std::uint8_t { None, Disable, Destroy, Callback };

}  // namespace engine
