#pragma once
// An undirected segment: the ends are stored sorted (P0 the smaller in the
// order x, then y, then z), so two edges with the same ends in either
// direction are equal and hash alike. Ends compare exactly: edges built
// from identical corners or identical hit computations merge.

#include <cstddef>

#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

namespace vesk {

struct Edge {
  engine::Vector3 P0;
  engine::Vector3 P1;

  Edge() = default;
  Edge(const engine::Vector3& a, const engine::Vector3& b);

  const engine::Vector3& pos() const { return P0; }
  engine::Vector3 dir() const { return P1 - P0; }

  // The part of the edge on the non-positive side of `plane`; `midPoint`
  // gets the point where the edge meets the plane. An edge that does not
  // reach the plane comes back unchanged with `midPoint` (0, 0, 0).
  Edge Clip(const engine::Plane& plane, engine::Vector3& midPoint) const;
  // The projection of `pos` onto the edge's line falls within the segment
  // (the distance from the line is not tested).
  bool IsOnEdge(const engine::Vector3& pos) const;

  friend bool operator==(const Edge& a, const Edge& b);
};

struct EdgeHash {
  std::size_t operator()(const Edge& edge) const;
};

}  // namespace vesk
