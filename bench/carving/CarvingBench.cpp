// Carving a 16 x 16 area with circle brushes against raw Clipper doing the
// same boolean operations on the same per-block outlines (the baseline), and
// against raw Clipper on one outline for the whole slab (what the blocks
// save). Ours adds the wall-mesh rebuild and the mask draw per carve.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "bench/common/RatioReporter.h"
#include "carving/CarvableArea.h"
#include "carving/CarvableAreaRenderer.h"
#include "carving/CarvingShaders.h"
#include "carving/CircleBrush.h"
#include "carving/ICarver.h"
#include "carving/VectorEx.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/Shader.h"

namespace {

// Side of the slab in blocks. The baselines use it for their block grid and index clamping, and
// the engine area as its scale.
constexpr int kSize = 16;
// Cell and the block indices of the baseline assume blocks of 1 unit, so another size here would
// change our side alone.
constexpr float kBlock = 1.0f;
// Clipper works on integers: 1 unit of length is 100000 steps, so x = 3 becomes 300000. The circle
// outlines have to be in the same scale, as they are clipped against these cells.
constexpr std::int64_t kUnit = 100000;

// Brush centres spread over the slab, visited in turn.
std::vector<engine::Vector2> Centres() {
  std::vector<engine::Vector2> centres;
  // The remainder keeps both coordinates from 1 up to 15, so a circle of radius 0.5 stays inside
  // the 16 x 16 slab. For i = 4, 14.8 and 21.2 leave 0.8 and 7.2: the centre is (1.8, 8.2).
  for (int i = 0; i < 64; ++i) {
    centres.emplace_back(1.0f + std::fmod(static_cast<float>(i) * 3.7f, 14.0f),
                         1.0f + std::fmod(static_cast<float>(i) * 5.3f, 14.0f));
  }
  return centres;
}

ClipperLib::Path Circle(const engine::Vector2& centre) {
  ClipperLib::Path outline;
  // BuildCircle fills a mesh along with the outline; the baselines need just the outline, so the
  // mesh is destroyed at once.
  auto* mesh = engine::Object::Create<engine::Mesh>();
  vesk::CircleBrush::BuildCircle(centre, 1.0f, 20, outline, *mesh);
  engine::Object::DestroyImmediate(mesh);
  return outline;
}

// Corners run counter-clockwise with y up, from the top left. Cell (2, 3) starts at (200000,
// 400000) and goes down to (200000, 300000).
ClipperLib::Path Cell(int x, int y) {
  const std::int64_t b = kUnit;
  return {{x * b, (y + 1) * b}, {x * b, y * b}, {(x + 1) * b, y * b}, {(x + 1) * b, (y + 1) * b}};
}

// A circle brush of diameter 1 and 20 points, as the sphere carver builds
// it, without queueing.
class CircleCarver : public vesk::ICarver {
 public:
  CircleCarver() : _mesh(engine::Object::Create<engine::Mesh>()) {}
  // Call this before handing the carver on: the bounds, outline and mesh all describe the last
  // centre built. The one mesh is refilled by each call.
  void Build(const engine::Vector2& centre) {
    _centre = centre;
    vesk::CircleBrush::BuildCircle(centre, 1.0f, 20, _outline, *_mesh.Get());
  }
  vesk::CarveBounds GetBounds() override {
    // Half the diameter given to BuildCircle on either side; change the two together, or the
    // bounds no longer fit the outline.
    return {{_centre.x - 0.5f, _centre.y - 0.5f}, {_centre.x + 0.5f, _centre.y + 0.5f}};
  }
  ClipperLib::Path GetVertices() override { return _outline; }
  engine::Mesh* GetMesh() override { return _mesh.Get(); }

 private:
  engine::Vector2 _centre;
  ClipperLib::Path _outline;
  engine::Handle<engine::Mesh> _mesh;
};

// The timed part includes building the circle, while the baselines prepare their outlines before
// the loop.
void BM_CarveArea(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  auto context = std::make_unique<engine::Engine>();
  vesk::CarvingShaders::Register();
  // The mask is painted by the GPU in the game; headless, the brush
  // shader's CPU stand-in would rasterise every draw, which is test
  // machinery, not carving. Without it draws are only recorded.
  engine::Shader::Find(vesk::CarvingShaders::kBrushShader)->SetCpuProgram({});
  engine::GameObject* object = engine::GameObject::Create("area");
  // Inactive until the components are in place and blockSize is set, so the area does not become
  // active with another block size.
  object->SetActive(false);
  object->GetTransform().SetLocalScale({kSize, kSize, 1});
  // Centred on half its size, the slab covers 0 to 16 on x and y, the range of the brush centres
  // and of the baseline's cells.
  object->GetTransform().SetPosition({kSize / 2.0f, kSize / 2.0f, 0.5f});
  object->AddComponent<vesk::CarvableAreaRenderer>();
  auto* area = object->AddComponent<vesk::CarvableArea>();
  area->blockSize = kBlock;
  object->SetActive(true);
  CircleCarver carver;
  const std::vector<engine::Vector2> centres = Centres();
  std::size_t next = 0;
  // The area is never refilled: after 64 carves the same circles return to places already cut.
  for (auto _ : state) {
    carver.Build(centres[next]);
    area->ExecuteCarve(carver, vesk::CarveType::Substract);
    next = (next + 1) % centres.size();
  }
  context.reset();
}
BENCHMARK(BM_CarveArea);

void BM_RawClipperBlocks(benchmark::State& state) {
  // A block is a list of paths, since a carve can split it or leave nothing. Block (3, 2) sits at
  // 3 + 2 * 16 = 35.
  std::vector<ClipperLib::Paths> blocks(kSize * kSize);
  for (int x = 0; x < kSize; ++x) {
    for (int y = 0; y < kSize; ++y) blocks[x + y * kSize] = {Cell(x, y)};
  }
  auto context = std::make_unique<engine::Engine>();
  std::vector<ClipperLib::Path> outlines;
  const std::vector<engine::Vector2> centres = Centres();
  for (const engine::Vector2& c : centres) outlines.push_back(Circle(c));
  std::size_t next = 0;
  for (auto _ : state) {
    const engine::Vector2& c = centres[next];
    // The cast rounds down, as the values are positive. Centre (1.8, 8.2) reaches x 1.3 to 2.3 and
    // y 7.7 to 8.7, so columns 1 to 2 and rows 7 to 8: four blocks to clip.
    const int x0 = std::max(0, static_cast<int>(c.x - 0.5f)), x1 = std::min(kSize - 1, static_cast<int>(c.x + 0.5f));
    const int y0 = std::max(0, static_cast<int>(c.y - 0.5f)), y1 = std::min(kSize - 1, static_cast<int>(c.y + 0.5f));
    for (int x = x0; x <= x1; ++x) {
      for (int y = y0; y <= y1; ++y) {
        ClipperLib::Paths& block = blocks[x + y * kSize];
        ClipperLib::Paths solution;
        // A new Clipper for each block, because added paths pile up in one until it is cleared.
        ClipperLib::Clipper clipper;
        clipper.AddPaths(block, ClipperLib::ptSubject, true);
        clipper.AddPath(outlines[next], ClipperLib::ptClip, true);
        clipper.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        block = std::move(solution);
      }
    }
    benchmark::DoNotOptimize(blocks.data());
    next = (next + 1) % centres.size();
  }
}
BENCHMARK(BM_RawClipperBlocks);

void BM_RawClipperWhole(benchmark::State& state) {
  // One outline collects the cuts of all earlier carves, so Clipper takes in the whole slab's
  // vertices again for each new circle.
  ClipperLib::Paths slab = {{{0, kSize * kUnit}, {0, 0}, {kSize * kUnit, 0}, {kSize * kUnit, kSize * kUnit}}};
  auto context = std::make_unique<engine::Engine>();
  std::vector<ClipperLib::Path> outlines;
  for (const engine::Vector2& c : Centres()) outlines.push_back(Circle(c));
  std::size_t next = 0;
  for (auto _ : state) {
    ClipperLib::Paths solution;
    ClipperLib::Clipper clipper;
    clipper.AddPaths(slab, ClipperLib::ptSubject, true);
    clipper.AddPath(outlines[next], ClipperLib::ptClip, true);
    clipper.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    slab = std::move(solution);
    next = (next + 1) % outlines.size();
  }
}
BENCHMARK(BM_RawClipperWhole);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"BM_CarveArea", "BM_RawClipperWhole"}) {
    // No line is printed when a filter left out either run. A time of 30 against 20 prints 1.50;
    // above 1 means slower than the per-block baseline.
    if (const auto ratio = reporter.Ratio(name, "BM_RawClipperBlocks")) {
      std::printf("ratio %s / raw Clipper per block: %.2f\n", name, *ratio);
    }
  }
  benchmark::Shutdown();
  return 0;
}
