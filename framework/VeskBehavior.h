#pragma once
// Base of every game component. It gives subclasses the way to the game
// data (gameData, gameInstance), the two editor hooks, and the virtual
// operations that create and remove scene objects: templates that are
// pooled (ObjectPooler::IsPooledObject) come from and return to the object
// pool, all others go through the engine's copy and destroy.
//
// Virtual operations, in slot order: the editor-reset hook (Reset), the
// validation hook (OnValidate), the four untyped Instantiate shapes, the four
// typed ones (InstantiateTyped; the Instantiate<T> templates forward to them
// and cast), Destroy(obj) and Destroy(obj, delay). The untyped shapes with a
// position and the typed one with position and no parent reach the typed
// four-argument shape through virtual dispatch, so replacing that one
// changes all four.
//
// Placement: an unpooled template's copy with position takes it as world
// values; a pooled handout applies position and rotation as local values
// under the parent (the same without a parent). The shapes without a
// position use the template's own local placement.
//
// Thread: main thread only.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace vesk {

class GameData;
class GameInstance;

class VeskBehavior : public engine::Behaviour {
 public:
  // The game-data asset this component uses; when empty, gameData() falls
  // back to the global asset. Field name "GameData" in designer data.
  engine::Handle<GameData> gameDataAsset;

  static void DeclareFields(engine::FieldListBuilder& f);

  // gameDataAsset when set, else BaseGameData::Instance() when that is a
  // GameData, else null. Never writes the field.
  GameData* gameData() const;
  // The game data's per-run record, or null without game data.
  std::shared_ptr<GameInstance> gameInstance() const;

  // Editor-reset hook: fills an empty gameDataAsset from the global asset
  // when it is a GameData. Subclasses that replace it call it first.
  virtual void Reset();
  // Validation hook; empty here.
  virtual void OnValidate() {}

  // The new or handed-out object, or null (a null or destroyed template
  // logs "ArgumentException: The Object you want to instantiate is null").
  virtual engine::Object* Instantiate(engine::Object* original);
  virtual engine::Object* Instantiate(engine::Object* original, engine::Transform* parent);
  virtual engine::Object* Instantiate(engine::Object* original, const engine::Vector3& position,
                                      const engine::Quaternion& rotation);
  virtual engine::Object* Instantiate(engine::Object* original, const engine::Vector3& position,
                                      const engine::Quaternion& rotation, engine::Transform* parent);
  virtual engine::Object* InstantiateTyped(engine::Object* original);
  virtual engine::Object* InstantiateTyped(engine::Object* original, engine::Transform* parent);
  virtual engine::Object* InstantiateTyped(engine::Object* original, const engine::Vector3& position,
                                           const engine::Quaternion& rotation);
  virtual engine::Object* InstantiateTyped(engine::Object* original, const engine::Vector3& position,
                                           const engine::Quaternion& rotation, engine::Transform* parent);

  // Typed forwarders: the result as a T, or null when it is no T.
  template <class T>
  T* Instantiate(T* original) {
    return dynamic_cast<T*>(InstantiateTyped(static_cast<engine::Object*>(original)));
  }
  template <class T>
  T* Instantiate(T* original, engine::Transform* parent) {
    return dynamic_cast<T*>(InstantiateTyped(static_cast<engine::Object*>(original), parent));
  }
  template <class T>
  T* Instantiate(T* original, const engine::Vector3& position, const engine::Quaternion& rotation) {
    return dynamic_cast<T*>(InstantiateTyped(static_cast<engine::Object*>(original), position, rotation));
  }
  template <class T>
  T* Instantiate(T* original, const engine::Vector3& position, const engine::Quaternion& rotation,
                 engine::Transform* parent) {
    return dynamic_cast<T*>(InstantiateTyped(static_cast<engine::Object*>(original), position, rotation, parent));
  }

  // A pooled copy goes back to the pool; anything else is destroyed by the
  // engine (a scene object, a component or an asset alike).
  virtual void Destroy(engine::Object* obj);
  // `delay` in seconds of scaled game time. A pooled copy with a delay other
  // than exactly 0 is returned by a routine on the shared routine host,
  // which runs on when this component is gone and is dropped when there is
  // no host.
  virtual void Destroy(engine::Object* obj, float delay);
};

}  // namespace vesk
