/*
 * Keeps bounded recordings of debug lines, gizmo rays and wire cubes in one shared state, and
 * forwards the debug lines to the engine as well. Lines and rays pass through Show, which draws
 * and records; gizmo calls go straight to Record with the current colour. The Take methods hand a
 * recording over and leave it empty.
 */
#include "framework/debug/DebugDraw.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/rendering/Graphics.h"

namespace vesk {
namespace {

#ifdef NDEBUG
constexpr bool kDefaultDebugBuild = false;
#else
constexpr bool kDefaultDebugBuild = true;
#endif

struct State {
  bool debugBuild = kDefaultDebugBuild;
  engine::Color gizmoColor = engine::Color::white;
  std::vector<DebugDraw::Line> lines;
  std::vector<DebugDraw::Line> gizmos;
  std::vector<DebugDraw::WireCube> cubes;
};

// Built on first use, so callers need not care about the order of static initialization.
State& Current() {
  static State state;
  return state;
}

template <class Entry>
void Record(std::vector<Entry>& list, const Entry& entry) {
  // The oldest quarter goes at once, so a full recording costs no more per call.
  // Room for a full recording at once: recording then never allocates.
  if (list.capacity() < DebugDraw::kMaxRecorded) list.reserve(DebugDraw::kMaxRecorded);
  // At 4096 entries the first 1024 are erased and the new one makes 3073, so the next shift of the
  // list is 1024 calls away.
  if (list.size() >= DebugDraw::kMaxRecorded) {
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(DebugDraw::kMaxRecorded / 4));
  }
  list.push_back(entry);
}

void Show(const DebugDraw::Line& line) {
  // Without an engine context the line is still recorded, just not drawn.
  if (engine::Engine::Current() != nullptr) engine::Graphics::DrawLine(line.start, line.end, line.color);
  Record(Current().lines, line);
}

}  // namespace

bool DebugDraw::IsDebugBuild() { return Current().debugBuild; }
void DebugDraw::SetDebugBuild(bool debugBuild) { Current().debugBuild = debugBuild; }

void DebugDraw::DrawLine(const engine::Vector3& start, const engine::Vector3& end, const engine::Color& color) {
  Show({start, end, color});
}

void DebugDraw::DrawRay(const engine::Vector3& start, const engine::Vector3& dir, const engine::Color& color) {
  Show({start, start + dir, color});
}

engine::Color DebugDraw::GizmoColor() { return Current().gizmoColor; }
void DebugDraw::SetGizmoColor(const engine::Color& color) { Current().gizmoColor = color; }

void DebugDraw::DrawGizmoRay(const engine::Vector3& start, const engine::Vector3& dir) {
  // The colour is copied into the entry, so a later SetGizmoColor leaves recorded entries as they
  // were.
  Record(Current().gizmos, Line{start, start + dir, Current().gizmoColor});
}

void DebugDraw::DrawGizmoWireCube(const engine::Vector3& center, const engine::Vector3& size) {
  Record(Current().cubes, WireCube{center, size, Current().gizmoColor});
}

// The caller receives the storage too, so the next Record reserves room again.
std::vector<DebugDraw::Line> DebugDraw::TakeLines() { return std::exchange(Current().lines, {}); }
std::vector<DebugDraw::Line> DebugDraw::TakeGizmos() { return std::exchange(Current().gizmos, {}); }
std::vector<DebugDraw::WireCube> DebugDraw::TakeWireCubes() { return std::exchange(Current().cubes, {}); }

void DebugDraw::Reset() { Current() = State{}; }

}  // namespace vesk
