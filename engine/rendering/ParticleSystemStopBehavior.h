#pragma once
// How Stop ends a particle system: stop emitting and let the live particles
// finish, or remove them at once as well.

#include <cstdint>

namespace engine {

enum class ParticleSystemStopBehavior : std::uint8_t { StopEmitting, StopEmittingAndClear };

}  // namespace engine
