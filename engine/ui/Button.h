#pragma once
// A selectable that calls `onClick` when clicked while interactable (its own
// flag and the canvas groups above it).

#include "engine/core/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Button() : Selectable({PointerEventKind::Click}) {}

  CallbackList<> onClick;

  void OnPointerClick(PointerEventData&) override {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
  }

  static void DeclareFields(FieldListBuilder& f) { Selectable::DeclareFields(f); }
};

}  // namespace engine
