/*
 * Pins down what callers may rely on from the random generator: a seed or a saved state fixes the
 * sequence that follows, integer ranges leave out their upper bound, float ranges can reach both
 * bounds, and points stay within the unit disc. Sequences are compared through Draws, which
 * advances the generator it is given, so the order of calls inside a test matters. The seeds are
 * fixed, so the statistical checks give the same result on every run.
 */
#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

std::vector<int32_t> Draws(Random& r, int count) {
  std::vector<int32_t> out;
  // The range is wide so that two different sequences are very unlikely to agree on every value.
  for (int i = 0; i < count; ++i) out.push_back(r.Range(0, 1000000));
  return out;
}

TEST(RandomTest, ReinitialisingFromTheSeedReadEarlierRepeatsTheDraws) {
  Random r(1234);
  EXPECT_EQ(r.Seed(), 1234);
  const std::vector<int32_t> first = Draws(r, 20);
  EXPECT_EQ(r.Seed(), 1234) << "draws do not move the seed";

  // The seeded-shuffle pattern: keep the seed, run on another, restart.
  const int32_t kept = r.Seed();
  r.Initialize(99);
  EXPECT_EQ(r.Seed(), 99);
  const std::vector<int32_t> other = Draws(r, 20);
  EXPECT_NE(other, first);
  r.Initialize(kept);
  EXPECT_EQ(Draws(r, 20), first);

  Random same(1234);
  EXPECT_EQ(Draws(same, 20), first);
  Random zero(0);
  const std::vector<int32_t> zeros = Draws(zero, 20);
  EXPECT_NE(std::set<int32_t>(zeros.begin(), zeros.end()).size(), 1u) << "seed 0 still varies";
}

TEST(RandomTest, SavedStateRestoresTheSequenceAndTheSeed) {
  Random r(7);
  Draws(r, 5);
  // Taken after five draws, so the restore must land in the middle of the sequence, not at its
  // start.
  const Random::State saved = r.GetState();
  const std::vector<int32_t> next = Draws(r, 10);
  r.Initialize(555);
  r.SetState(saved);
  EXPECT_EQ(r.Seed(), 7);
  EXPECT_EQ(Draws(r, 10), next);
}

TEST(RandomTest, IntegerRangeExcludesTheUpperBound) {
  Random r(3);
  EXPECT_EQ(r.Range(0, 0), 0);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(9, 2), 9);
  std::set<int32_t> seen;
  for (int i = 0; i < 3000; ++i) {
    const int32_t v = r.Range(-1, 2);
    ASSERT_GE(v, -1);
    ASSERT_LT(v, 2);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 3u);
  for (int i = 0; i < 1000; ++i) {
    // The width, 2^32 - 1, does not fit in int32_t, so this catches signed overflow in the range
    // arithmetic.
    const int32_t v = r.Range(INT32_MIN, INT32_MAX);
    ASSERT_LT(v, INT32_MAX);
  }
}

// A generator whose unit draws are scripted, as tests of game code use it.
class ScriptedRandom : public Random {
 public:
  explicit ScriptedRandom(std::vector<float> values) : _values(std::move(values)) {}
  // Cycles through the script; the list must not be empty, since the index is taken modulo its
  // size.
  float Unit() override { return _values.at(_next++ % _values.size()); }

 private:
  std::vector<float> _values;
  size_t _next = 0;
};

TEST(RandomTest, FloatRangeIncludesBothBounds) {
  ScriptedRandom edges({0.0f, 1.0f, 0.5f});
  EXPECT_EQ(edges.Range(0.1f, 0.7f), 0.1f);
  EXPECT_EQ(edges.Range(0.1f, 0.7f), 0.7f);
  // The third scripted draw is 0.5, so the result is -2 + 0.5 * 4 = 0.
  EXPECT_FLOAT_EQ(edges.Range(-2.0f, 2.0f), 0.0f);
  EXPECT_EQ(edges.Range(3.0f, 1.0f), 3.0f);

  Random r(11);
  float low = 1, high = 0;
  for (int i = 0; i < 5000; ++i) {
    const float u = r.Unit();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    low = std::min(low, u);
    high = std::max(high, u);
    const float v = r.Range(-3.0f, 4.5f);
    ASSERT_GE(v, -3.0f);
    ASSERT_LE(v, 4.5f);
  }
  EXPECT_LT(low, 0.01f);
  EXPECT_GT(high, 0.99f);
}

TEST(RandomTest, PointInUnitCircleCoversTheDisc) {
  Random r(5);
  int quadrants[4] = {};
  for (int i = 0; i < 2000; ++i) {
    const Vector2 p = r.PointInUnitCircle();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-6f);
    // Bit 0 of the index is the sign of x and bit 1 the sign of y; an even spread puts about 500
    // points in each quadrant.
    ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
  }
  for (int q : quadrants) EXPECT_GT(q, 350);
}

}  // namespace
}  // namespace engine
