#pragma once
// The editor-only toggle of the debug screen: outside the engine's editor
// its object switches itself off when it wakes.
//
// Thread: main thread only.

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "framework/VeskBehavior.h"

namespace engine {
class Button;
}

namespace vesk {

class UIView;

class DebugButton : public VeskBehavior {
 public:
  engine::Handle<UIView> debugView;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Hides the debug screen when its object is active, shows it otherwise;
  // nothing while the button is not interactable or without a screen.
  virtual void Action();

 protected:
  void Wake() override;

 private:
  engine::Handle<engine::Button> _button;
};

}  // namespace vesk
