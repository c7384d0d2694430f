#pragma once
// One screen of the interface, registered for the menu state it shows. The
// user interface implements the transitions; the framework shows and hides
// screens by menu state through the table.
//
// Thread: main thread only.

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "framework/VeskBehavior.h"
#include "variables/MenuState.h"

namespace vesk {

class UIView : public VeskBehavior {
 public:
  using Table = std::map<MenuState, engine::Handle<UIView>>;
  // The one screen registered per menu state, for the whole run (per
  // engine context). Entries are weak: a destroyed screen reads as absent.
  static Table& UIViewTable() { return engine::Engine::Current()->State<Table>(); }

  // Nothing when already visible; otherwise starts the show transition.
  virtual void Show() = 0;
  // Nothing when not visible; otherwise starts the hide transition.
  virtual void Hide() = 0;
};

}  // namespace vesk
