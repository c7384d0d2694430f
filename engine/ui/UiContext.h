#pragma once
// The UI state of one engine context: the enabled event systems, canvases
// and selectables (in the order they were enabled), the enabled raycasters
// (in creation order) and the layouts waiting for a rebuild. Made on first use (Engine::State<UiContext>()). It hooks two
// frame phases: in Input, after the input state is read, the current event
// system delivers pointer events; in Layout, overlay canvases follow the
// screen and the layouts marked dirty are rebuilt.
//
// Lists hold handles; entries whose objects are gone are skipped and dropped.
// Thread: main thread only.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace engine {

class Canvas;
class EventSystem;
class GraphicRaycaster;
class RectTransform;
class Selectable;

class UiContext {
 public:
  explicit UiContext(Engine& engine);
  ~UiContext();
  UiContext(const UiContext&) = delete;
  UiContext& operator=(const UiContext&) = delete;

  // The context of the current engine (asserted to exist).
  static UiContext& Current();

  void AddEventSystem(EventSystem& system);
  void RemoveEventSystem(EventSystem& system);
  // The first enabled event system, or null.
  EventSystem* CurrentEventSystem();

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  std::vector<Canvas*> Canvases();

  void AddRaycaster(GraphicRaycaster& raycaster);
  void RemoveRaycaster(GraphicRaycaster& raycaster);
  // The enabled raycasters in creation order, into `out` (cleared first).
  void Raycasters(std::vector<GraphicRaycaster*>& out);

  void AddSelectable(Selectable& selectable);
  void RemoveSelectable(Selectable& selectable);
  std::vector<Selectable*> Selectables();

  // Layout roots waiting for the Layout phase. Marks made while a rebuild
  // runs are ignored: the rebuild is placing those very rectangles.
  void MarkDirty(RectTransform& layoutRoot);
  bool IsRebuilding() const { return _rebuilding; }
  void SetRebuilding(bool rebuilding) { _rebuilding = rebuilding; }
  bool IsDirty(const RectTransform& layoutRoot) const;
  // Rebuilds every marked root now (the Layout phase does this).
  void RebuildDirty();

 private:
  void RunLayoutPhase();

  Engine& _engine;
  Engine::PhaseHandlerId _inputHandler = 0;
  Engine::PhaseHandlerId _layoutHandler = 0;
  std::vector<Handle<EventSystem>> _eventSystems;
  std::vector<Handle<Canvas>> _canvases;
  std::vector<Handle<GraphicRaycaster>> _raycasters;
  std::vector<Handle<Selectable>> _selectables;
  std::vector<Handle<RectTransform>> _dirty;
  bool _rebuilding = false;
  // Reused by each frame's Layout phase, so a steady frame allocates nothing.
  std::vector<Canvas*> _layoutCanvases;
  std::vector<RectTransform*> _layoutRects;
  std::vector<Handle<RectTransform>> _rebuildRoots;
};

}  // namespace engine
