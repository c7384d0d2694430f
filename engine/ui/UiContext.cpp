#include "engine/ui/UiContext.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<Handle<T>>& list, T& item) {
  for (const Handle<T>& entry : list) {
    if (entry.Get() == &item) return;
  }
  list.emplace_back(&item);
}

template <class T>
void RemoveItem(std::vector<Handle<T>>& list, T& item) {
  std::erase_if(list, [&](const Handle<T>& entry) { return entry.Get() == &item || !entry.Exists(); });
}

// Drops the entries whose objects are gone and copies the rest into `out`.
template <class T>
void Live(std::vector<Handle<T>>& list, std::vector<T*>& out) {
  std::erase_if(list, [](const Handle<T>& entry) { return !entry.Exists(); });
  out.clear();
  out.reserve(list.size());
  for (const Handle<T>& entry : list) out.push_back(entry.Get());
}

template <class T>
std::vector<T*> Live(std::vector<Handle<T>>& list) {
  std::vector<T*> result;
  Live(list, result);
  return result;
}

}  // namespace

UiContext::UiContext(Engine& engine) : _engine(engine) {
  // The input state first, so its Input handler runs before ours.
  engine.State<InputState>();
  _inputHandler = engine.AddPhaseHandler(FramePhase::Input, [this] {
    if (EventSystem* system = CurrentEventSystem()) system->Process();
  });
  _layoutHandler = engine.AddPhaseHandler(FramePhase::Layout, [this] { RunLayoutPhase(); });
}

UiContext::~UiContext() {
  _engine.RemovePhaseHandler(_inputHandler);
  _engine.RemovePhaseHandler(_layoutHandler);
}

UiContext& UiContext::Current() {
  Engine* engine = Engine::Current();
  assert(engine != nullptr && "the UI needs a current engine context");
  return engine->State<UiContext>();
}

void UiContext::AddEventSystem(EventSystem& system) { AddOnce(_eventSystems, system); }
void UiContext::RemoveEventSystem(EventSystem& system) { RemoveItem(_eventSystems, system); }

EventSystem* UiContext::CurrentEventSystem() {
  std::erase_if(_eventSystems, [](const Handle<EventSystem>& entry) { return !entry.Exists(); });
  for (const Handle<EventSystem>& entry : _eventSystems) {
    if (!entry->IsDestroyPending()) return entry.Get();
  }
  return nullptr;
}

void UiContext::AddCanvas(Canvas& canvas) { AddOnce(_canvases, canvas); }
void UiContext::RemoveCanvas(Canvas& canvas) { RemoveItem(_canvases, canvas); }
std::vector<Canvas*> UiContext::Canvases() { return Live(_canvases); }

void UiContext::AddRaycaster(GraphicRaycaster& raycaster) {
  // Kept in creation order (the order hits of equal rank come in): a newer
  // raycaster usually goes at the end.
  std::erase_if(_raycasters, [](const Handle<GraphicRaycaster>& entry) { return !entry.Exists(); });
  auto at = _raycasters.end();
  while (at != _raycasters.begin() && (at - 1)->Get()->InstanceId() > raycaster.InstanceId()) --at;
  if (at != _raycasters.begin() && (at - 1)->Get() == &raycaster) return;
  _raycasters.insert(at, Handle<GraphicRaycaster>(&raycaster));
}
void UiContext::RemoveRaycaster(GraphicRaycaster& raycaster) { RemoveItem(_raycasters, raycaster); }
void UiContext::Raycasters(std::vector<GraphicRaycaster*>& out) { Live(_raycasters, out); }

void UiContext::AddSelectable(Selectable& selectable) { AddOnce(_selectables, selectable); }
void UiContext::RemoveSelectable(Selectable& selectable) { RemoveItem(_selectables, selectable); }
std::vector<Selectable*> UiContext::Selectables() { return Live(_selectables); }

void UiContext::MarkDirty(RectTransform& layoutRoot) {
  if (_rebuilding) return;
  AddOnce(_dirty, layoutRoot);
}

bool UiContext::IsDirty(const RectTransform& layoutRoot) const {
  return std::any_of(_dirty.begin(), _dirty.end(),
                     [&](const Handle<RectTransform>& entry) { return entry.Get() == &layoutRoot; });
}

void UiContext::RebuildDirty() {
  // A rebuild may ask for another one (RebuildDirty again, from a layout
  // callback): that call works on a list of its own.
  // The marked list and a spare one trade storage, so a frame allocates
  // nothing once they have held as many roots.
  std::vector<Handle<RectTransform>> roots;
  roots.swap(_rebuildRoots);
  roots.swap(_dirty);
  for (const Handle<RectTransform>& root : roots) {
    if (RectTransform* rect = root.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  }
  roots.clear();
  _rebuildRoots.swap(roots);
}

void UiContext::RunLayoutPhase() {
  // The buffers are taken for the walk, so a nested layout pass (a
  // placement callback forcing canvases) cannot change them under it.
  std::vector<Canvas*> canvases;
  canvases.swap(_layoutCanvases);
  std::vector<RectTransform*> rects;
  rects.swap(_layoutRects);
  Live(_canvases, canvases);
  for (Canvas* canvas : canvases) {
    if (!canvas->IsActiveAndEnabled()) continue;
    canvas->FitToScreen();
    if (canvas->IsRootCanvas()) {
      canvas->GetGameObject().GetComponentsInChildren(rects);
      for (RectTransform* rect : rects) rect->RefreshPlacement();
    }
  }
  canvases.swap(_layoutCanvases);
  rects.swap(_layoutRects);
  RebuildDirty();
}

}  // namespace engine
