#pragma once
// Ear clipping of a clockwise outline (x right, y up) into triangles, on the
// x and y of the points. The search has a budget of 3n steps, so an outline
// that is not clockwise or overlaps itself ends the search early and gives
// the triangles found by then (possibly none) instead of looping.

#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/math/Vector2.h"

namespace vesk {

class Triangulate {
 public:
  // Index triples into `vertices`, three per triangle. Fewer than three
  // points: empty; exactly three: (0, 1, 2) whatever their winding.
  static std::vector<int> Execute(const std::vector<engine::Vector2>& vertices);
  static std::vector<int> Execute(const ClipperLib::Path& vertices);

  // True when the turn A -> B -> C is clockwise or straight.
  static bool TriangleIsClockwise(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c);
  // True only for points strictly inside; edges and corners are outside.
  static bool TriangleContainsPoint(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c,
                                    const engine::Vector2& p);
};

}  // namespace vesk
