/*
 * Turns writes of the touch state into events, creating each event when it is first asked for and
 * destroying the created ones on removal.
 */
#include "characters/BaseInputs.h"

#include "engine/core/Object.h"
#include "variables/VeskEvent.h"

namespace vesk {

BaseInputs::~BaseInputs() = default;

VeskEvent& BaseInputs::Lazy(engine::Handle<VeskEvent>& event) {
  if (!event) {
    VeskEvent* created = engine::Object::Create<VeskEvent>();
    created->SetName(GetGameObject().Name() + " touch event");
    event = created;
  }
  return *event;
}

VeskEvent& BaseInputs::onTouchBegan() { return Lazy(_onTouchBegan); }
VeskEvent& BaseInputs::onTouchEnded() { return Lazy(_onTouchEnded); }
VeskEvent& BaseInputs::onTouchMoved() { return Lazy(_onTouchMoved); }

void BaseInputs::touchDown(bool value) {
  const bool previous = _touchDown;
  // Stored before dispatching, so a listener that reads touchDown() already sees the new value.
  _touchDown = value;
  if (!previous && value) onTouchBegan().Dispatch();
  if (previous && !value) onTouchEnded().Dispatch();
}

void BaseInputs::touchDeltaPosition(const engine::Vector2& value) {
  _touchDeltaPosition = value;
  // The limit is on the squared length, so movements shorter than 0.00001 are stored but raise
  // nothing.
  if (touchDown() && value.sqrMagnitude() >= 1e-10f) onTouchMoved().Dispatch();
}

void BaseInputs::OnRemoved() {
  for (engine::Handle<VeskEvent>* event : {&_onTouchBegan, &_onTouchEnded, &_onTouchMoved}) {
    if (*event) engine::Object::Destroy(event->Get());
  }
}

}  // namespace vesk
