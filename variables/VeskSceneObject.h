#pragma once
// A variable referring to a scene object (weakly, by handle). It uses the
// general stored form: the JSON of the SavedVeskVar holder, {"value":
// {"objectId": n}} or {"value": null}; an object id names an object only
// within the run that wrote it. A Smart one writes nothing.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "variables/VeskVar.h"

namespace vesk {

class VeskSceneObject : public VeskVar<engine::Handle<engine::GameObject>> {
 public:
  VeskSceneObject() = default;
};

}  // namespace vesk
