#pragma once
// The debug menu's drag handle: each drag event moves the menu by the
// pointer's movement since the previous event.
//
// Thread: main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandler.h"

namespace vesk {

class DebugMenu;

class DebugDragArrow : public engine::Behaviour, public engine::PointerHandler {
 public:
  DebugDragArrow() : engine::PointerHandler({engine::PointerEventKind::BeginDrag, engine::PointerEventKind::Drag}) {}

  static void DeclareFields(engine::FieldListBuilder& f) { engine::Behaviour::DeclareFields(f); }

  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;

 protected:
  void Wake() override;

 private:
  engine::Handle<DebugMenu> _debugMenu;
  engine::Vector2 _lastPosition;
};

}  // namespace vesk
