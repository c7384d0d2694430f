#pragma once
// Delivers pointer events to the UI and holds the current selection. The
// first enabled event system of a context is the current one; in every
// frame's Input phase it reads the touches (or, with none and the mouse-as-
// touch path off, the mouse) and:
// - raycasts each pointer against every enabled raycaster; the topmost hit
//   (highest canvas sorting order, then drawn last) is the pointer's object;
// - sends exit to the objects the pointer left and enter to those it reached
//   (the hit and its parents, each that has handlers);
// - on a press, clears the selection unless the pressed object's selectable
//   is the selected one, then sends down to the first object at or above the
//   hit that handles it (or records the first click handler); selectables
//   select themselves on down;
// - while held and moving past `pixelDragThreshold`, begin-drag then drag to
//   the first drag handler at or above the pressed hit; a drag that starts on
//   another object than the pressed one cancels the press;
// - on release, up to the object that took the down, and click to it only
//   when the release hits the same handler; end-drag after a drag; a lifted
//   finger also leaves its objects (exit). A cancelled touch clicks nothing.
// - mouse wheel: scroll to the first scroll handler at or above the hit.
// Each event reaches every active and enabled handler component of the
// receiving object.
//
// Thread: main thread only.

#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerEventKind.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;
class GraphicRaycaster;
class InputState;

class EventSystem final : public Behaviour {
 public:
  int pixelDragThreshold = 10;
  bool sendNavigationEvents = true;

  // The current event system of the current context, or null.
  static EventSystem* Current();

  // The selected object, or null.
  GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
  // The object selected before the current one (it may be gone), or null.
  GameObject* LastSelectedGameObject() const { return _lastSelected.Get(); }
  // Deselects the current object, selects `object` (null: nothing) and
  // notifies. Selecting from inside a selection change is refused with the
  // error "Attempting to select while already selecting an object."
  void SetSelectedGameObject(GameObject* object);
  bool AlreadySelecting() const { return _selecting; }
  // Called with (previous, current) after every change of the selection.
  CallbackList<GameObject*, GameObject*> onSelectionChanged;

  // Every hit under `screenPoint`, topmost first.
  std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
  // Whether the pointer (finger id, or -1 for the mouse) is over a UI object now.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  // One pass over the input (the Input phase calls it for the current system).
  void Process();

  // Sends `kind` to every handler component on `object`; true when any took it.
  static bool Execute(GameObject* object, PointerEventKind kind, PointerEventData& data);
  // The first object at or above `object` that has an active handler of `kind`.
  static GameObject* GetEventHandler(GameObject* object, PointerEventKind kind);
  // Execute on GetEventHandler; returns the object that took it (none when
  // nobody did; it may be gone if its handler destroyed it).
  static Handle<GameObject> ExecuteHierarchy(GameObject* object, PointerEventKind kind, PointerEventData& data);

  static void DeclareFields(FieldListBuilder& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  PointerEventData& PointerData(int pointerId);
  void Hover(PointerEventData& data, GameObject* target);
  void ProcessTouch(const Touch& touch);
  void ProcessMouse(const InputState& input);
  void Press(PointerEventData& data, const Handle<GameObject>& over);
  void Release(PointerEventData& data, const Handle<GameObject>& over, bool mayClick);
  void Drag(PointerEventData& data);
  void DeselectIfSelectionChanged(GameObject* over);

  // RaycastAll into `results` (cleared first).
  void RaycastInto(const Vector2& screenPoint, std::vector<RaycastResult>& results);

  std::map<int, PointerEventData> _pointers;
  // Reused every frame, so a steady frame allocates nothing.
  std::vector<RaycastResult> _hits;
  std::vector<GraphicRaycaster*> _raycasters;
  std::vector<Touch> _touches;
  Handle<GameObject> _selected;
  Handle<GameObject> _lastSelected;
  bool _selecting = false;
};

}  // namespace engine
