#pragma once
// Forwards a variable's changes, or an event's dispatches, to scene-bound
// events that designers wire in the editor: `sceneEvent` on any change of a
// variable, then the typed event of its class; `eventEvent` on each dispatch
// of a VeskEvent; for enumeration variables `sceneEvent` and `enumEvent`
// only when the new member is `enumValue` (or for every member with
// "--All--").
//
// Binding happens once, when the object wakes, to the asset set then; a
// later change of `veskVar` has no effect. The typed and event bindings name
// this component as their target, so the asset drops them once it is gone;
// the enumeration handler is removed when the component is removed.
// Variables of other classes (layer mask, scene object, scene reference)
// bind nothing. An empty `veskVar` makes the component inert.
//
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "framework/VeskBehavior.h"
#include "framework/events/BoolEvent.h"
#include "framework/events/FloatEvent.h"
#include "framework/events/IntEvent.h"
#include "framework/events/StringEvent.h"
#include "framework/events/Vector2Event.h"
#include "framework/events/Vector3Event.h"
#include "variables/VeskDataAsset.h"
#include "variables/VeskSignal.h"

namespace vesk {

class VeskVarListener : public VeskBehavior {
 public:
  static constexpr const char* _allValues = "--All--";

  engine::Handle<VeskDataAsset> veskVar;
  // boolEvent receives the negated value.
  bool reverseBool = false;
  // Enumeration variables: the member name that fires, or "--All--".
  std::string enumValue = _allValues;
  // Fire once with the current value when the component wakes.
  bool callOnInitialization = false;

  // Bound calls are not declared fields: a copy starts with none.
  engine::CallbackList<> sceneEvent;
  engine::CallbackList<> eventEvent;
  BoolEvent boolEvent;
  FloatEvent floatEvent;
  IntEvent intEvent;
  StringEvent stringEvent;
  Vector2Event vector2Event;
  Vector3Event vector3Event;
  StringEvent enumEvent;

  static void DeclareFields(engine::FieldListBuilder& f);

  // veskVar is set and its value type is an enumeration.
  bool _isVeskEnum() const;

  // Editor support: "--All--" then the enumeration's member names in value
  // order; empty when veskVar is empty or no enumeration.
  std::vector<std::string> GetEnumValues() const;
  // Validation hook: enumValue falls back to "--All--" unless it is one of
  // GetEnumValues().
  void OnValidate() override;

 protected:
  void Wake() override;
  void OnRemoved() override;

 private:
  void OnEventDispatched() { eventEvent.Invoke(); }
  void OnEnumValue(const std::string& member);

  // The asset the enumeration handler was added to, and its token.
  engine::Handle<VeskDataAsset> _enumSource;
  VeskSignal<const std::string&>::Token _enumToken = 0;
};

}  // namespace vesk
