#pragma once
// The one vertex layout the presenter streams: position (world units for the
// scene, pixels for canvases), normal, colour (linear 0..1, alpha straight)
// and texture coordinate.

namespace engine {

struct GlVertex {
  float x, y, z;
  float nx, ny, nz;
  float r, g, b, a;
  float u, v;
};

}  // namespace engine
