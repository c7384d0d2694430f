#include "engine/ui/UiContext.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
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

template <class T>
std::vector<T*> Live(std::vector<Handle<T>>& list) {
  std::erase_if(list, [](const Handle<T>& entry) { return !entry.Exists(); });
  std::vector<T*> result;
  result.reserve(list.size());
  for (const Handle<T>& entry : list) result.push_back(entry.Get());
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
  for (EventSystem* system : Live(_eventSystems)) {
    if (!system->IsDestroyPending()) return system;
  }
  return nullptr;
}

void UiContext::AddCanvas(Canvas& canvas) { AddOnce(_canvases, canvas); }
void UiContext::RemoveCanvas(Canvas& canvas) { RemoveItem(_canvases, canvas); }
std::vector<Canvas*> UiContext::Canvases() { return Live(_canvases); }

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
  std::vector<Handle<RectTransform>> roots;
  roots.swap(_dirty);
  for (const Handle<RectTransform>& root : roots) {
    if (RectTransform* rect = root.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  }
}

void UiContext::RunLayoutPhase() {
  for (Canvas* canvas : Canvases()) {
    if (!canvas->IsActiveAndEnabled()) continue;
    canvas->FitToScreen();
    if (canvas->IsRootCanvas()) {
      for (RectTransform* rect : canvas->GetGameObject().GetComponentsInChildren<RectTransform>()) {
        rect->RefreshPlacement();
      }
    }
  }
  RebuildDirty();
}

}  // namespace engine
