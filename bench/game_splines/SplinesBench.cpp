// Rebuilding a level-sized path (40 control points, 10 samples a segment,
// as the spline does every frame) with the curve sampler, side by side with
// a plain hand-written Hermite evaluation of the same samples (position,
// unit tangent, half-length normal) into a reused array; and the
// nearest-sample query over that path beside a plain minimum scan.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/common/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/CatmullRom.h"

namespace {

// Compares the curve sampler with hand-written loops on two jobs: rebuilding every sample of a
// path, and finding the sample nearest to a point. Each benchmark builds its own copy of one fixed
// zigzag path, so the two sides of a pair work on equal input. Setup stays outside the timed
// loops. Main looks the results up by benchmark name, so renaming a benchmark means changing its
// string there too.
constexpr int kPoints = 40;
constexpr int kResolution = 10;

// The engine is created before the objects and, being the first member, is destroyed last, so the
// handles never outlive it. The positions are copied out so that the plain loop reads a bare array
// and touches no engine object.
struct Path {
  std::unique_ptr<engine::Engine> context;
  std::vector<engine::Handle<engine::Transform>> transforms;
  std::vector<engine::Vector3> positions;

  Path() {
    engine::Log::SetConsoleEnabled(false);
    context = std::make_unique<engine::Engine>();
    for (int i = 0; i < kPoints; ++i) {
      engine::GameObject* object = engine::GameObject::Create("Point");
      const engine::Vector3 at(static_cast<float>((i % 3) * 4), 0.0f, static_cast<float>(i) * 10.0f);
      object->GetTransform().SetPosition(at);
      transforms.emplace_back(&object->GetTransform());
      positions.push_back(at);
    }
  }
};

void BM_PlainHermite(benchmark::State& state) {
  const Path path;
  const std::vector<engine::Vector3>& p = path.positions;
  // 39 segments of 10 samples make 390 entries, allocated once before timing starts.
  std::vector<vesk::CatmullRom::CatmullRomPoint> samples(static_cast<std::size_t>((kPoints - 1) * kResolution));
  for (auto _ : state) {
    for (int i = 0; i < kPoints - 1; ++i) {
      const engine::Vector3 p0 = p[static_cast<std::size_t>(i)];
      const engine::Vector3 p1 = p[static_cast<std::size_t>(i + 1)];
      // Each slope is half the chord between a point's two neighbours. At the ends of the path the
      // missing neighbour is replaced by the end point itself, so for i = 0 the slope is half of
      // p1 - p0.
      const engine::Vector3 m0 = 0.5f * (p1 - (i == 0 ? p0 : p[static_cast<std::size_t>(i - 1)]));
      const engine::Vector3 m1 = 0.5f * ((i < kPoints - 2 ? p[static_cast<std::size_t>(i + 2)] : p1) - p0);
      // Ordinary segments step by 1/10 and stop at t = 0.9, because the next segment's t = 0
      // supplies the joint. The last one has no successor, so it steps by 1/9 and its tenth sample
      // lands on the final control point.
      const float step = 1.0f / static_cast<float>(i == kPoints - 2 ? kResolution - 1 : kResolution);
      for (int j = 0; j < kResolution; ++j) {
        const float t = static_cast<float>(j) * step;
        const float t2 = t * t;
        const float t3 = t2 * t;
        vesk::CatmullRom::CatmullRomPoint& sample = samples[static_cast<std::size_t>(i * kResolution + j)];
        // Cubic Hermite weights: t = 0 gives exactly p0 and t = 1 gives p1.
        sample.position = (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * p1 + (t3 - t2) * m1;
        // The derivative of the position formula by t, so the two must change together.
        sample.tangent = engine::Vector3::Normalize((6 * t2 - 6 * t) * p0 + (3 * t2 - 4 * t + 1) * m0 +
                                                    (-6 * t2 + 6 * t) * p1 + (3 * t2 - 2 * t) * m1);
        // The tangent turned a quarter in the XZ plane: (0, 0, 1) gives (-0.5, 0, 0).
        sample.normal = 0.5f * engine::Vector3::Normalize({-sample.tangent.z, 0.0f, sample.tangent.x});
      }
    }
    benchmark::DoNotOptimize(samples.data());
    // Forces the sample writes to count as visible, so the compiler can't drop them.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainHermite);

void BM_SamplerRebuild(benchmark::State& state) {
  const Path path;
  vesk::CatmullRom curve(path.transforms, kResolution, false);
  for (auto _ : state) {
    curve.Update(path.transforms);
    curve.Update(kResolution, false);
    benchmark::DoNotOptimize(curve.Length());
  }
}
BENCHMARK(BM_SamplerRebuild);

void BM_PlainNearestScan(benchmark::State& state) {
  const Path path;
  const vesk::CatmullRom curve(path.transforms, kResolution, false);
  const std::vector<vesk::CatmullRom::CatmullRomPoint>& samples = curve.GetPoints();
  // Lies beside the middle of the path, next to control point 20 at (8, 0, 200). The sampler's
  // benchmark must use the same query.
  const engine::Vector3 query(3.0f, 0.0f, 201.0f);
  for (auto _ : state) {
    std::size_t best = 0;
    // Squared distances order the samples as true distances would, without a square root. The
    // strict comparison below keeps the first of equally near samples.
    float bestDistance = (samples[0].position - query).sqrMagnitude();
    for (std::size_t k = 1; k < samples.size(); ++k) {
      const float distance = (samples[k].position - query).sqrMagnitude();
      if (distance < bestDistance) {
        bestDistance = distance;
        best = k;
      }
    }
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_PlainNearestScan);

void BM_SamplerNearest(benchmark::State& state) {
  const Path path;
  const vesk::CatmullRom curve(path.transforms, kResolution, false);
  const engine::Vector3 query(3.0f, 0.0f, 201.0f);
  for (auto _ : state) benchmark::DoNotOptimize(vesk::CatmullRom::GetCloserPoint(&curve, query));
}
BENCHMARK(BM_SamplerNearest);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const auto ratio = reporter.Ratio("BM_SamplerRebuild", "BM_PlainHermite")) {
    std::printf("ratio sampler rebuild / plain Hermite: %.2f\n", *ratio);
  }
  if (const auto ratio = reporter.Ratio("BM_SamplerNearest", "BM_PlainNearestScan")) {
    std::printf("ratio sampler nearest / plain scan: %.2f\n", *ratio);
  }
  benchmark::Shutdown();
  return 0;
}
