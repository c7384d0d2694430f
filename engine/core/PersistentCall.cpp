/*
 * Resolves the target at the moment of the call, then picks the delivery by its dynamic type: a
 * scene object spreads the message, a component handles it alone.
 */
#include "engine/core/PersistentCall.h"

#include "engine/core/Component.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"

namespace engine {

void PersistentCall::Invoke(const std::any& argument) const {
  Object* object = target.Get();
  if (object == nullptr) return;
  if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
    gameObject->SendMessage(handler, argument);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    component->DispatchMessage(handler, argument);
  }
}

void PersistentCall::DeclareFields(FieldListBuilder& f) {
  // Declared so that copying can redirect the target.
  f.Add("target", &PersistentCall::target);
  f.Add("handler", &PersistentCall::handler);
}

}  // namespace engine
