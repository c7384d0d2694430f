/*
 * Ties each object's life to the registry of the current engine context: the constructor takes a
 * slot and the destructor gives it back. Destroy only marks the object and schedules its id, while
 * DestroyImmediate marks it and ends it through the virtual DestroyNow.
 */
#include "engine/core/Object.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/TypeName.h"

namespace engine {

Object::Object(std::string name) : _name(std::move(name)) {
  Engine* engine = Engine::Current();
  assert(engine != nullptr && "engine objects need a current engine context");
  engine->Objects().Register(*this);
}

Object::~Object() {
  // The id is already none if DestroyNow retired it earlier, so the slot is not released twice.
  if (!_id.IsNone()) {
    if (Engine* engine = Engine::Current()) engine->Objects().Unregister(*this);
  }
}

std::string Object::TypeName() const { return TypeNameOf(typeid(*this)); }

std::string Object::ToString() const { return _name + " (" + TypeName() + ")"; }

void Object::Destroy(Object* object, double delaySeconds) {
  if (object == nullptr || object->_destroyed) return;
  Engine* engine = Engine::Current();
  if (engine == nullptr) return;
  object->_destroyPending = true;
  // Passes the id because the pointer may dangle by the time the delay is over.
  engine->ScheduleDestroy(object->_id, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
  if (object == nullptr || object->_destroyed) return;
  object->_destroyPending = true;
  // Set before DestroyNow, so a hook that destroys the same object again returns at the check
  // above.
  object->_destroyed = true;
  object->DestroyNow();
}

void Object::DestroyNow() {
  Engine* engine = Engine::Current();
  if (engine == nullptr) return;
  if (!engine->Objects().Free(_id)) {
    // Not ours to delete: retire the id so every handle to it reads as gone.
    engine->Objects().Unregister(*this);
  }
}

Object* Object::Resolve(ObjectId id) {
  Engine* engine = Engine::Current();
  return engine ? engine->Objects().Resolve(id) : nullptr;
}

void Object::Adopt(std::unique_ptr<Object> object) {
  ObjectRegistry& objects = Engine::Current()->Objects();
  Object& adopted = *object;
  objects.TakeOwnership(std::move(object));
  // Registration ran inside the base constructor, when the dynamic type was still Object; only now
  // is the full type known.
  objects.Types().NoteFinished(adopted);
}

TypeRegistry* Object::Types() {
  Engine* engine = Engine::Current();
  return engine ? &engine->Objects().Types() : nullptr;
}

}  // namespace engine
