#pragma once
// The debug-line and gizmo facility the debug shapes draw through. Debug
// lines and rays go to the engine's per-frame debug lines (Graphics), which
// a presenter draws over the scene, and are also recorded here for tests;
// the gizmo pass (an editor's) is recorded only. The reader takes a
// recording with TakeLines / TakeGizmos / TakeWireCubes; each recording keeps
// at most kMaxRecorded entries, the oldest dropped first, so a game that
// draws every step and never reads them stays bounded.
//
// Two channels: debug lines and rays (drawn in development builds only by
// the callers that ask IsDebugBuild), and the editor's gizmo pass, which
// carries a current colour and wire cubes besides rays.
//
// Process-wide state, main thread only.

#include <cstddef>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace vesk {

class DebugDraw {
 public:
  // One recorded segment in world space; a ray is stored with its end point.
  struct Line {
    engine::Vector3 start;
    engine::Vector3 end;
    engine::Color color;
  };
  // One recorded wire cube of the gizmo pass.
  struct WireCube {
    engine::Vector3 center;
    engine::Vector3 size;
    engine::Color color;
  };

  static constexpr std::size_t kMaxRecorded = 4096;

  // True in development builds (no NDEBUG); tests switch it.
  static bool IsDebugBuild();
  static void SetDebugBuild(bool debugBuild);

  static void DrawLine(const engine::Vector3& start, const engine::Vector3& end, const engine::Color& color);
  static void DrawRay(const engine::Vector3& start, const engine::Vector3& dir, const engine::Color& color);

  // Gizmo pass: rays and wire cubes in the current gizmo colour.
  static engine::Color GizmoColor();
  static void SetGizmoColor(const engine::Color& color);
  static void DrawGizmoRay(const engine::Vector3& start, const engine::Vector3& dir);
  static void DrawGizmoWireCube(const engine::Vector3& center, const engine::Vector3& size);

  // The lines recorded since the last take, in call order; empties the list.
  static std::vector<Line> TakeLines();
  static std::vector<Line> TakeGizmos();
  static std::vector<WireCube> TakeWireCubes();
  // Drops everything recorded and restores the default flag and colour.
  static void Reset();
};

}  // namespace vesk
