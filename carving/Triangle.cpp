/*
 * Works out what one triangle contributes to a plane cut. Clip classifies the three corners by
 * side, picks the two crossing edges from that pattern, and adds the cut segment and, on request,
 * the kept edges to the shared EdgeSet.
 */
#include "carving/Triangle.h"

#include "carving/EdgeSet.h"

namespace vesk {

Triangle::Triangle(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2)
    : E0(p0, p1), E1(p1, p2), E2(p2, p0), P0(p0), P1(p1), P2(p2) {}

void Triangle::Clip(const engine::Plane& plane, EdgeSet& edges, bool onlyClipLine) const {
  // One bit per positive corner: P0 is 1, P1 is 2, P2 is 4. Patterns m and 7 - m isolate the same
  // corner, so they cross the same edges: 1 and 6 both isolate P0, where E0 and E2 meet.
  const int m = (plane.GetSide(P0) ? 1 : 0) + (plane.GetSide(P1) ? 2 : 0) + (plane.GetSide(P2) ? 4 : 0);
  if (m == 7) return;
  if (m == 0) {
    if (!onlyClipLine) {
      edges.Add(E0);
      edges.Add(E1);
      edges.Add(E2);
    }
    return;
  }
  // Exactly two edges cross the plane.
  const Edge* first = nullptr;
  const Edge* second = nullptr;
  if (m == 1 || m == 6) {
    first = &E0;
    second = &E2;
  } else if (m == 2 || m == 5) {
    first = &E0;
    second = &E1;
  } else {
    first = &E1;
    second = &E2;
  }
  engine::Vector3 h1;
  engine::Vector3 h2;
  const Edge firstClipped = first->Clip(plane, h1);
  const Edge secondClipped = second->Clip(plane, h2);
  if (!onlyClipLine) {
    // Every edge with no positive end whole, every crossing edge cut back
    // to its non-positive part.
    if (m == 4) edges.Add(E0);
    edges.Add(firstClipped);
    if (m == 2) {
      edges.Add(secondClipped);
      edges.Add(E2);
    } else if (m == 1) {
      edges.Add(E1);
      edges.Add(secondClipped);
    } else {
      edges.Add(secondClipped);
    }
  }
  edges.Add(Edge(h1, h2));
}

}  // namespace vesk
