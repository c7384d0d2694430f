/*
 * Stores a segment with its ends in sorted order, which lets equality and hashing work end by end
 * without trying both directions. Clipping and the on-edge test start from those two ends.
 */
#include "carving/Edge.h"

#include <functional>

#include "engine/math/Ray.h"

namespace vesk {

namespace {

bool Less(const engine::Vector3& a, const engine::Vector3& b) {
  if (a.x != b.x) return a.x < b.x;
  if (a.y != b.y) return a.y < b.y;
  return a.z < b.z;
}

bool Same(const engine::Vector3& a, const engine::Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

std::size_t HashPoint(const engine::Vector3& p) {
  // + 0.0f folds -0 into +0, which compare equal.
  const std::hash<float> h;
  std::size_t seed = h(p.x + 0.0f);
  seed ^= h(p.y + 0.0f) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
  seed ^= h(p.z + 0.0f) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
  return seed;
}

}  // namespace

Edge::Edge(const engine::Vector3& a, const engine::Vector3& b) {
  if (Less(b, a)) {
    P0 = b;
    P1 = a;
  } else {
    P0 = a;
    P1 = b;
  }
}

bool operator==(const Edge& a, const Edge& b) { return Same(a.P0, b.P0) && Same(a.P1, b.P1); }

// The shift keeps the two hashes from cancelling: without it, an edge whose ends are equal would
// hash to 0 wherever it lay.
std::size_t EdgeHash::operator()(const Edge& edge) const { return HashPoint(edge.P0) ^ (HashPoint(edge.P1) << 5); }

Edge Edge::Clip(const engine::Plane& plane, engine::Vector3& midPoint) const {
  const engine::Vector3 d = P1 - P0;
  // Start at the more positive end and look toward the other one.
  const bool fromP1 = engine::Vector3::Dot(d, plane.normal) > 0.0f;
  const engine::Vector3 origin = fromP1 ? P1 : P0;
  const engine::Vector3 direction = fromP1 ? -d : d;
  const engine::Ray ray(origin, direction);
  float enter = 0.0f;
  // For an edge from (0, 0, 0) to (0, 0, 4) and the plane z = 1 facing +z, the ray starts at P1
  // and meets the plane at (0, 0, 1); origin + direction is the far end, so the part from (0, 0,
  // 0) to (0, 0, 1) is kept.
  if (plane.Raycast(ray, enter) && enter > 0.0f) {
    midPoint = ray.GetPoint(enter);
    return Edge(origin + direction, midPoint);
  }
  midPoint = engine::Vector3(0, 0, 0);
  return *this;
}

bool Edge::IsOnEdge(const engine::Vector3& pos) const {
  const engine::Vector3 d = P1 - P0;
  const float lengthSquared = engine::Vector3::Dot(d, d);
  // A zero-length edge would divide by zero below, so only its own point counts as on it.
  if (lengthSquared == 0.0f) return Same(pos, P0);
  // For an edge from (0, 0, 0) to (4, 0, 0), pos (1, 3, 0) gives t = 4 / 16 = 0.25 and passes.
  const float t = engine::Vector3::Dot(pos - P0, d) / lengthSquared;
  return t >= 0.0f && t <= 1.0f;
}

}  // namespace vesk
