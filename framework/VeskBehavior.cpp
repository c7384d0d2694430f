#include "framework/VeskBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Transform.h"
#include "framework/ObjectPooler.h"
#include "framework/VeskCoroutiner.h"
#include "game/BaseGameData.h"
#include "game/GameData.h"

namespace vesk {

using engine::GameObject;
using engine::Object;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr std::string_view kNullOriginal = "ArgumentException: The Object you want to instantiate is null";
constexpr std::string_view kNotCopyable = "Only scene objects and components can be copied";

// The template's own local placement; a template that is no scene object has
// none, and the pool leaves its copies unplaced anyway.
void LocalPlacementOf(const Object& original, Vector3& position, Quaternion& rotation) {
  if (const auto* object = dynamic_cast<const GameObject*>(&original)) {
    position = object->GetTransform().LocalPosition();
    rotation = object->GetTransform().LocalRotation();
  } else {
    position = Vector3::zero;
    rotation = Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
  }
}

// The engine's copy: of a scene object, or of a component's object (the
// copy's matching component is the result). `position` null keeps the
// template's local placement under `parent`.
Object* EngineCopy(Object* original, Transform* parent, const Vector3* position, const Quaternion* rotation) {
  if (!Object::Exists(original)) {
    engine::Log::Error(kNullOriginal);
    return nullptr;
  }
  if (auto* object = dynamic_cast<GameObject*>(original)) {
    if (position != nullptr) return GameObject::Instantiate(*object, *position, *rotation, parent);
    return GameObject::Instantiate(*object, parent);
  }
  if (auto* component = dynamic_cast<engine::Component*>(original)) {
    if (position != nullptr) return GameObject::Instantiate(*component, *position, *rotation, parent);
    return GameObject::Instantiate(*component, parent);
  }
  engine::Log::Error(kNotCopyable, original);
  return nullptr;
}

// A copy in the template's own local placement under `parent` (null: the
// root of the active scene): from the pool when the template is pooled, else
// by the engine. The shapes without a position all place this way.
Object* CopyInLocalPlacement(Object* original, Transform* parent) {
  if (!ObjectPooler::IsPooledObject(original)) return EngineCopy(original, parent, nullptr, nullptr);
  Vector3 position;
  Quaternion rotation;
  LocalPlacementOf(*original, position, rotation);
  return ObjectPooler::Instantiate(original, position, rotation, parent);
}

engine::Routine ReturnAfter(engine::Handle<Object> copy, double delay) {
  co_await engine::WaitForSeconds{delay};
  if (Object* object = copy.Get()) ObjectPooler::Destroy(object);
}

}  // namespace

void VeskBehavior::DeclareFields(engine::FieldListBuilder& f) {
  engine::Behaviour::DeclareFields(f);
  f.Add("GameData", &VeskBehavior::gameDataAsset);
}

GameData* VeskBehavior::gameData() const {
  if (GameData* own = gameDataAsset.Get()) return own;
  return dynamic_cast<GameData*>(BaseGameData::Instance());
}

std::shared_ptr<GameInstance> VeskBehavior::gameInstance() const {
  GameData* data = gameData();
  return data != nullptr ? data->gameInstance : nullptr;
}

void VeskBehavior::Reset() {
  if (gameDataAsset.Exists()) return;
  gameDataAsset = dynamic_cast<GameData*>(BaseGameData::Instance());
}

// --- Untyped shapes ---

Object* VeskBehavior::Instantiate(Object* original) {
  return CopyInLocalPlacement(original, nullptr);
}

Object* VeskBehavior::Instantiate(Object* original, Transform* parent) {
  return CopyInLocalPlacement(original, parent);
}

Object* VeskBehavior::Instantiate(Object* original, const Vector3& position, const Quaternion& rotation) {
  return Instantiate(original, position, rotation, nullptr);
}

Object* VeskBehavior::Instantiate(Object* original, const Vector3& position, const Quaternion& rotation,
                                  Transform* parent) {
  return InstantiateTyped(original, position, rotation, parent);
}

// --- Typed shapes ---

Object* VeskBehavior::InstantiateTyped(Object* original) {
  return CopyInLocalPlacement(original, nullptr);
}

Object* VeskBehavior::InstantiateTyped(Object* original, Transform* parent) {
  return CopyInLocalPlacement(original, parent);
}

Object* VeskBehavior::InstantiateTyped(Object* original, const Vector3& position, const Quaternion& rotation) {
  return InstantiateTyped(original, position, rotation, nullptr);
}

Object* VeskBehavior::InstantiateTyped(Object* original, const Vector3& position, const Quaternion& rotation,
                                       Transform* parent) {
  if (!ObjectPooler::IsPooledObject(original)) return EngineCopy(original, parent, &position, &rotation);
  return ObjectPooler::Instantiate(original, position, rotation, parent);
}

// --- Removal ---

void VeskBehavior::Destroy(Object* obj) {
  if (ObjectPooler::IsPooledObjectInstance(obj)) {
    ObjectPooler::Destroy(obj);
    return;
  }
  Object::Destroy(obj);
}

void VeskBehavior::Destroy(Object* obj, float delay) {
  if (!ObjectPooler::IsPooledObjectInstance(obj)) {
    Object::Destroy(obj, delay);
    return;
  }
  if (delay == 0.0f) {
    ObjectPooler::Destroy(obj);
    return;
  }
  VeskCoroutiner::Start(ReturnAfter(engine::Handle<Object>(obj), delay));
}

}  // namespace vesk
