#pragma once
// How the presenter's shader colours a vertex list: Lit (vertex colour times
// the texture on unit 0, lit by ambient plus one directional light, then
// fog), Unlit (vertex colour times the texture on unit 0, then fog), Text
// (vertex colour times the red channel of texture unit 0, no fog) and
// Textured (vertex colour times the texture on unit 0, no light, no fog).
// Untextured lists draw with a white texture bound.

namespace engine {

enum class ShadeMode : int { Lit = 0, Unlit = 1, Text = 2, Textured = 3 };

}  // namespace engine
