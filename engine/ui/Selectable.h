#pragma once
// Base of the widgets a pointer or navigation can select: buttons, toggles,
// sliders, dropdowns, input fields. `Interactable()` is the widget's own
// flag (what code sets and reads to enable or disable it);
// `IsInteractable()` also asks the canvas groups above it, and is what the
// widgets' pointer reactions use. A press selects an interactable widget
// whose navigation mode is not None.
//
// Thread: main thread only.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/ui/NavigationMode.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;
class RectTransform;

class Selectable : public Behaviour, public PointerHandler {
 public:
  Selectable();

  NavigationMode navigation = NavigationMode::Automatic;

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool IsInteractable() const;

  bool IsPointerInside() const { return _pointerInside; }
  bool IsPointerDown() const { return _pointerDown; }
  bool IsSelected() const;
  // Makes this the event system's selected object.
  void Select();

  RectTransform* GetRectTransform() const;

  // Every enabled selectable of the current context, in enable order.
  static std::vector<Selectable*> AllSelectables();

  // Called by the event system when the selection reaches or leaves this object.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  static void DeclareFields(FieldListBuilder& f);

 protected:
  explicit Selectable(std::initializer_list<PointerEventKind> moreKinds);
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _interactable = true;
  bool _pointerInside = false;
  bool _pointerDown = false;
};

}  // namespace engine
