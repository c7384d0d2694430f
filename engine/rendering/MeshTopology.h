#pragma once
// How a sub-mesh's indices are read: three per triangle or two per line.

#include <cstdint>

namespace engine {

enum class MeshTopology : std::uint8_t { Triangles, Lines };

}  // namespace engine
