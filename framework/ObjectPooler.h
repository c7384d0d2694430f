#pragma once
// The single object pool: one pool per template object, holding parked
// copies that are handed out and taken back instead of being created and
// destroyed.
//
// A parked copy is inactive, a child of the inactive "PoolParent" object
// below the pool's own object, at local position (0, 0, 0) and local
// rotation (0, 0, 0, 0) (never shown: every handout sets it), keeps its
// local scale, stands in its pool's free list and carries a PooledObject
// naming its template. A copy in use is active and stands in `used`.
// Placing, parking and marking touch scene objects only.
//
// The template's `amount` (PooledObject) copies are made only when its
// pool is created by a handout; afterwards one copy per handout that finds
// the free list empty. The free list is first in, first out. Entries whose
// copy was destroyed (with its scene, say) are dropped when a handout
// reaches them, so a handout never returns a destroyed copy.
//
// The pool is made on first use (kept across scene loads) or placed in a
// scene by a designer (lives with that scene); a second pool that wakes
// destroys its own object. From the application-quit notice on, no pool is
// made and nothing counts as a pooled copy. The statics are per engine
// context.
//
// Thread: main thread only.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectId.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace vesk {

class ObjectPooler : public engine::Behaviour {
 public:
  // One template's pool.
  struct ObjectPool {
    ObjectPool() = default;
    ObjectPool(engine::Object* original, bool addedAtRuntime);

    // The template object.
    engine::Handle<engine::Object> obj;
    // Copies made when the pool wakes; 0 for pools made on first use.
    std::int32_t initialAmount = 0;
    // Free (parked) copies in the order they were made or returned.
    std::vector<engine::Handle<engine::Object>> pool;
    // Copies handed out and not returned, in handout order.
    std::vector<engine::Handle<engine::Object>> used;
    // True for pools made on first use; nothing reads it.
    bool addedAtRuntime = false;

    static void DeclareFields(engine::FieldListBuilder& f);
  };

  // The pools; the designer's entries first, those made on first use appended.
  std::vector<ObjectPool> objectPools;
  // Template id -> index in objectPools: exactly one pool per template.
  std::unordered_map<engine::ObjectId, std::size_t> pooledObjectsTable;
  // The inactive parking object "PoolParent".
  engine::Handle<engine::Transform> poolParent;

  static void DeclareFields(engine::FieldListBuilder& f);

  // The single pool, made on first use; null while quitting when none exists.
  static ObjectPooler* Instance();

  static engine::Object* Instantiate(engine::Object* original, const engine::Vector3& position,
                                     const engine::Quaternion& rotation);
  // Places the handed-out copy at the local `position` and `rotation` under
  // `parent`, or at the root of the active scene without one. A null or
  // destroyed template logs "ArgumentException: The Object you want to
  // instantiate is null" and gives null.
  static engine::Object* Instantiate(engine::Object* original, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, engine::Transform* parent);
  template <class T>
  static T* Instantiate(T* original, const engine::Vector3& position, const engine::Quaternion& rotation,
                        engine::Transform* parent = nullptr) {
    return dynamic_cast<T*>(Instantiate(static_cast<engine::Object*>(original), position, rotation, parent));
  }

  // Takes a copy back, or has the engine destroy what is no copy in use.
  static void Destroy(engine::Object* obj);
  static bool IsPooledObject(engine::Object* original);
  static bool IsPooledObjectInstance(engine::Object* obj);
  static engine::Object* GetObject(engine::Object* original, engine::Transform* parent = nullptr);
  static bool HasPool(engine::Object* original);
  static void AddPool(engine::Object* original);
  static void PopulateObject(engine::Object* original, std::int32_t amount = 1, engine::Transform* parent = nullptr);
  static void SetSceneObjectState(engine::Object* obj, bool enable,
                                  const engine::Vector3& position = engine::Vector3::zero,
                                  const engine::Quaternion& rotation = engine::Quaternion(0, 0, 0, 0),
                                  engine::Transform* parent = nullptr);
  static void SetPooledObject(engine::Object* obj, engine::Object* original);
  static void Spawn();
  // The after-first-scene start-up hook: clears the quit flag and subscribes
  // to the quit notice, which sets it.
  static void RuntimeInit();
  static bool IsQuitting();

 protected:
  void Wake() override;

 private:
  struct Statics {
    engine::Handle<ObjectPooler> instance;
    bool isQuitting = false;
  };
  static Statics& State();
  // The pool of `original` in the single pool, or null.
  static ObjectPool* FindPool(ObjectPooler& pooler, const engine::Object& original);
  static ObjectPool& PoolOf(ObjectPooler& pooler, engine::Object& original);
  static bool Holds(const std::vector<engine::Handle<engine::Object>>& list, const engine::Object& obj);
  static void Park(engine::Object& obj);
};

}  // namespace vesk
