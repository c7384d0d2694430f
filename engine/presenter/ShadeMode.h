#pragma once
// How the presenter's shader colours a vertex list: Lit (ambient plus one
// directional light, then fog), Unlit (vertex colour, then fog), Text
// (vertex colour times the red channel of texture unit 0, no fog).

namespace engine {

enum class ShadeMode : int { Lit = 0, Unlit = 1, Text = 2 };

}  // namespace engine
