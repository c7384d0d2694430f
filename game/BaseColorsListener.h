#pragma once
// Copies the zone colours onto a renderer whose materials are per-object
// copies of materials the ColorsManager controls: on every
// ColorsManager::OnColorChanged(), each of the renderer's materials takes the
// current colour of the manager's element whose material has the same name
// (the copy's " (Instance)" suffix removed).
//
// Scene data: a renderer on the same object, taken when it wakes.
//
// Thread: main thread only.

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/rendering/Renderer.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class BaseColorsListener : public VeskBehavior {
 public:
  // Nothing while quitting, without a renderer or without a manager; a
  // material that matches no element logs a warning and is left as it is.
  virtual void UpdateColor();

 protected:
  void Wake() override;
  void OnRemoved() override;

 private:
  engine::Handle<engine::Renderer> _renderer;
  engine::CallbackList<>::Token _subscription = 0;
};

}  // namespace vesk
