// Ear clipping of clockwise outlines with its 3n step budget.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "carving/Triangulate.h"

namespace vesk {
namespace {

using V = engine::Vector2;

double TriangleArea(const std::vector<V>& p, const std::vector<int>& t, std::size_t i) {
  const V& a = p[t[i]];
  const V& b = p[t[i + 1]];
  const V& c = p[t[i + 2]];
  return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0;
}

TEST(TriangulateTest, SmallAndSquareOutlines) {
  struct Case {
    const char* name;
    std::vector<V> outline;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"empty", {}, {}},
      {"two points", {{0, 0}, {1, 1}}, {}},
      {"three points of any winding", {{0, 0}, {1, 0}, {1, 1}}, {0, 1, 2}},
      {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 1, 2, 0, 2, 3}},
      {"counter-clockwise square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {}},
      // Collinear points make a degenerate ear, which is emitted.
      {"collinear start", {{0, 0}, {0, 1}, {0, 2}, {2, 1}}, {0, 1, 2, 0, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Triangulate::Execute(c.outline), c.expected);
  }
}

TEST(TriangulateTest, AConcaveClockwiseOutlineIsCoveredExactly) {
  // An L shape, clockwise (x right, y up), area 3.
  const std::vector<V> outline = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  const std::vector<int> triangles = Triangulate::Execute(outline);
  ASSERT_EQ(triangles.size(), 3u * 4u);
  double area = 0;
  for (std::size_t i = 0; i < triangles.size(); i += 3) {
    EXPECT_TRUE(Triangulate::TriangleIsClockwise(outline[triangles[i]], outline[triangles[i + 1]],
                                                 outline[triangles[i + 2]]));
    area += TriangleArea(outline, triangles, i);
  }
  EXPECT_DOUBLE_EQ(area, 3.0);
}

TEST(TriangulateTest, ABadOutlineEndsWithinItsBudget) {
  // A bow tie: clockwise in one lobe, counter-clockwise in the other. The
  // search stops after its budget with what it found.
  const std::vector<V> bowTie = {{0, 0}, {0, 2}, {2, 0}, {2, 2}, {1, 3}, {-1, 3}};
  const std::vector<int> triangles = Triangulate::Execute(bowTie);
  EXPECT_LT(triangles.size(), 3u * 4u);
  EXPECT_EQ(triangles.size() % 3, 0u);
  // A long counter-clockwise circle finds nothing and does not loop.
  std::vector<V> circle;
  for (int i = 0; i < 500; ++i) {
    const float a = static_cast<float>(i) / 500.0f * 6.2831853f;
    circle.emplace_back(std::cos(a), std::sin(a));
  }
  EXPECT_TRUE(Triangulate::Execute(circle).empty());
}

TEST(TriangulateTest, ContainmentExcludesEdgesAndCorners) {
  const V a(0, 0), b(0, 2), c(2, 0);
  EXPECT_TRUE(Triangulate::TriangleContainsPoint(a, b, c, V(0.5f, 0.5f)));
  EXPECT_FALSE(Triangulate::TriangleContainsPoint(a, b, c, V(0, 1)));  // on an edge
  EXPECT_FALSE(Triangulate::TriangleContainsPoint(a, b, c, V(2, 0)));  // a corner
  EXPECT_FALSE(Triangulate::TriangleContainsPoint(a, b, c, V(3, 3)));
  EXPECT_TRUE(Triangulate::TriangleIsClockwise(a, b, c));
  EXPECT_FALSE(Triangulate::TriangleIsClockwise(a, c, b));
  EXPECT_TRUE(Triangulate::TriangleIsClockwise(a, V(1, 1), V(2, 2)));  // straight counts
}

}  // namespace
}  // namespace vesk
