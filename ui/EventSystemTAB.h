#pragma once
// Moves the interface's keyboard focus with the Tab key while the game runs
// inside the development editor (nothing on a device). From the selected
// object it looks, among the selectables of the same canvas nearest first,
// for one straight to the right, else the leftmost of the nearest row
// below, else the topmost one. Selectables whose navigation is None are
// never chosen.
//
// Thread: main thread only.

#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "framework/VeskBehavior.h"

namespace engine {
class EventSystem;
}

namespace vesk {

class EventSystemTAB : public VeskBehavior {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { VeskBehavior::DeclareFields(f); }

  // One Tab press from the current selection; true when something was selected.
  bool Navigate();

 protected:
  void Update() override;

 private:
  // A direction within about 25.8 degrees of straight right.
  static constexpr float kRightDot = 0.9f;

  bool Right();
  bool Down();
  bool Top();
  void Select(engine::Selectable* selectable);

  engine::Handle<engine::EventSystem> _eventSystem;
  engine::Handle<engine::GameObject> _currentSelected;
  engine::Handle<engine::Selectable> _currentSelectable;
  // Candidates of the press under way, nearest first.
  std::vector<engine::Selectable*> _selectables;
};

}  // namespace vesk
