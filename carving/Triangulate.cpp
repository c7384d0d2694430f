/*
 * Splits an outline into triangles by cutting off one corner at a time. Execute moves a window of
 * three vertices a, b, c round the outline and uses the two predicates to decide whether b can go.
 * Its index triples refer to the caller's unreduced vertex list.
 */
#include "carving/Triangulate.h"

namespace vesk {

bool Triangulate::TriangleIsClockwise(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c) {
  // The sign of the cross product gives the turn: (0, 0), (0, 1), (1, 0) yields -1, which is
  // clockwise.
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0.0f;
}

bool Triangulate::TriangleContainsPoint(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c,
                                        const engine::Vector2& p) {
  const float d1 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
  const float d2 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  const float d3 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
  // All three signs must agree, so either winding works. A duplicate of a corner gives a zero term
  // and does not block an ear.
  return (d1 > 0.0f && d2 > 0.0f && d3 > 0.0f) || (d1 < 0.0f && d2 < 0.0f && d3 < 0.0f);
}

std::vector<int> Triangulate::Execute(const ClipperLib::Path& vertices) {
  std::vector<engine::Vector2> points;
  points.reserve(vertices.size());
  for (const ClipperLib::IntPoint& p : vertices) points.emplace_back(static_cast<float>(p.X), static_cast<float>(p.Y));
  return Execute(points);
}

std::vector<int> Triangulate::Execute(const std::vector<engine::Vector2>& vertices) {
  std::vector<int> triangles;
  const int n = static_cast<int>(vertices.size());
  if (n < 3) return triangles;
  if (n == 3) return {0, 1, 2};

  int a = 0;
  int b = 1;
  int c = 2;
  int remaining = n;
  std::vector<bool> removed(static_cast<std::size_t>(n), false);
  int budget = 3 * n;
  for (;;) {
    bool ear = TriangleIsClockwise(vertices[a], vertices[b], vertices[c]);
    if (ear) {
      for (int i = 0; i < n && ear; ++i) {
        if (i == a || i == b || i == c || removed[i]) continue;
        if (TriangleContainsPoint(vertices[a], vertices[b], vertices[c], vertices[i])) ear = false;
      }
    }
    if (!ear) {
      // With no ear at b, the window slides on by one vertex. After a cut, a stays and b is
      // skipped from then on: the clockwise square 0, 1, 2, 3 gives (0, 1, 2), then (0, 2, 3).
      a = b;
    } else {
      triangles.insert(triangles.end(), {a, b, c});
      if (remaining == 3) break;
      removed[b] = true;
      --remaining;
    }
    // Advance to the next vertex still in the outline after c.
    b = c;
    int next = c;
    for (int tries = 0; tries < n; ++tries) {
      next = (next + 1) % n;
      if (!removed[next]) break;
    }
    c = next;
    if (budget-- <= 0) break;
  }
  return triangles;
}

}  // namespace vesk
