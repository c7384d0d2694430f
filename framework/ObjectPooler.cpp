/*
 * Hands out copies of template objects and takes them back for reuse. A handout runs through
 * Instantiate and GetObject, which calls PopulateObject when no free copy is left, and ends in
 * SetSceneObjectState, which places and activates the copy. Destroy finds the owning pool through
 * the copy's marker, or else by searching the used lists, and moves the copy back to the free
 * list. Both directions share the instance held in State() and a table of positions in
 * objectPools. Wake sets up the parking object before it makes the first copies.
 */
#include "framework/ObjectPooler.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "framework/PooledObject.h"
#include "framework/VeskUtilities.h"

namespace vesk {

using engine::GameObject;
using engine::Handle;
using engine::Object;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr std::string_view kNullOriginal = "ArgumentException: The Object you want to instantiate is null";

const bool kRuntimeInitRegistered =
    engine::Application::RegisterStartupHook(engine::StartupTiming::AfterFirstScene, &ObjectPooler::RuntimeInit);

// A copy of `original` under `parent`, keeping the template's local
// placement; null for a template that is no scene object or component.
Object* CopyOf(Object& original, Transform* parent) {
  if (auto* object = dynamic_cast<GameObject*>(&original)) return GameObject::Instantiate(*object, parent);
  if (auto* component = dynamic_cast<engine::Component*>(&original)) {
    return GameObject::Instantiate(*component, parent);
  }
  engine::Log::Error("Only scene objects and components can be copied", &original);
  return nullptr;
}

}  // namespace

ObjectPooler::ObjectPool::ObjectPool(Object* original, bool addedAtRuntime_)
    : obj(original), addedAtRuntime(addedAtRuntime_) {}

void ObjectPooler::ObjectPool::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("obj", &ObjectPool::obj);
  f.Add("initialAmount", &ObjectPool::initialAmount);
  f.Add("pool", &ObjectPool::pool);
  f.Add("used", &ObjectPool::used);
  f.Add("addedAtRuntime", &ObjectPool::addedAtRuntime);
}

void ObjectPooler::DeclareFields(engine::FieldListBuilder& f) {
  engine::Behaviour::DeclareFields(f);
  f.Add("objectPools", &ObjectPooler::objectPools);
  f.Add("poolParent", &ObjectPooler::poolParent);
}

ObjectPooler::Statics& ObjectPooler::State() {
  (void)kRuntimeInitRegistered;
  return engine::Engine::Current()->State<Statics>();
}

bool ObjectPooler::IsQuitting() { return State().isQuitting; }

// --- Creation ---

ObjectPooler* ObjectPooler::Instance() {
  if (ObjectPooler* pooler = State().instance.Get()) return pooler;
  Spawn();
  return State().instance.Get();
}

void ObjectPooler::Spawn() {
  Statics& state = State();
  if (state.isQuitting) return;
  // A pool that is loaded but not yet registered is adopted, so that no second one is made beside
  // it.
  state.instance = VeskUtilities::FindLoadedObjectOfType<ObjectPooler>(true);
  if (state.instance.Exists()) return;
  GameObject* object = GameObject::Create("ObjectPooler");
  ObjectPooler* pooler = object->AddComponent<ObjectPooler>();
  state.instance = pooler;
  engine::SceneManager::Current().KeepAcrossLoads(*object);
}

void ObjectPooler::Wake() {
  Statics& state = State();
  if (state.instance.Exists() && state.instance.Get() != this) {
    Destroy(&GetGameObject());
    return;
  }
  // Must precede the populating below: PopulateObject reaches the pool through Instance(), which
  // would otherwise search for or create another one.
  state.instance = this;

  GameObject* parking = GameObject::Create("PoolParent");
  parking->SetActive(false);
  parking->GetTransform().SetParent(&GetTransform());
  poolParent = &parking->GetTransform();

  // Entries without a template go before the table is filled, since it stores indexes that a later
  // erase would shift. Walking backward keeps the indexes still to be visited valid: with entries
  // 0 to 3 and 2 erased, the old 3 moves to 2, which the loop has already passed.
  for (std::size_t i = objectPools.size(); i-- > 0;) {
    if (!objectPools[i].obj.Exists()) objectPools.erase(objectPools.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // The size is read again on each pass and entries are reached by index, because copying can wake
  // components that append pools. Such a pool is already in the table and is skipped, as is a
  // second entry for the same template, whose initialAmount then has no effect.
  for (std::size_t i = 0; i < objectPools.size(); ++i) {
    Object* original = objectPools[i].obj.Get();
    if (pooledObjectsTable.contains(original->Id())) continue;
    pooledObjectsTable.emplace(original->Id(), i);
    PopulateObject(original, objectPools[i].initialAmount, nullptr);
  }
}

void ObjectPooler::RuntimeInit() {
  State().isQuitting = false;
  engine::Application::Current().Quitting().Add([] {
    if (engine::Engine::Current() != nullptr) State().isQuitting = true;
  });
}

// --- Queries ---

ObjectPooler::ObjectPool* ObjectPooler::FindPool(ObjectPooler& pooler, const Object& original) {
  const auto found = pooler.pooledObjectsTable.find(original.Id());
  if (found == pooler.pooledObjectsTable.end()) return nullptr;
  // Points into the vector, so the pointer holds only until the next pool is added; look it up
  // again after anything that may copy.
  return &pooler.objectPools[found->second];
}

ObjectPooler::ObjectPool& ObjectPooler::PoolOf(ObjectPooler& pooler, Object& original) {
  if (ObjectPool* existing = FindPool(pooler, original)) return *existing;
  pooler.objectPools.emplace_back(&original, true);
  pooler.pooledObjectsTable.emplace(original.Id(), pooler.objectPools.size() - 1);
  return pooler.objectPools.back();
}

bool ObjectPooler::Holds(const std::vector<Handle<Object>>& list, const Object& obj) {
  return std::any_of(list.begin(), list.end(), [&obj](const Handle<Object>& entry) { return entry.Id() == obj.Id(); });
}

bool ObjectPooler::HasPool(Object* original) {
  ObjectPooler* pooler = Instance();
  return pooler != nullptr && Object::Exists(original) && FindPool(*pooler, *original) != nullptr;
}

// A template counts as pooled once it has a pool, or before that when its object carries a
// PooledObject. Asking may create the pooler, through Instance().
bool ObjectPooler::IsPooledObject(Object* original) {
  ObjectPooler* pooler = Instance();
  if (pooler == nullptr || !Object::Exists(original)) return false;
  if (FindPool(*pooler, *original) != nullptr) return true;
  const auto* object = dynamic_cast<const GameObject*>(original);
  return object != nullptr && object->GetComponent<PooledObject>() != nullptr;
}

bool ObjectPooler::IsPooledObjectInstance(Object* obj) {
  // Tested first because Instance() still returns an existing pool while quitting.
  if (State().isQuitting) return false;
  ObjectPooler* pooler = Instance();
  if (pooler == nullptr || !Object::Exists(obj)) return false;
  if (const auto* object = dynamic_cast<const GameObject*>(obj); object && object->GetComponent<PooledObject>()) {
    return true;
  }
  // Copies of components get no marker, so only this search through the lists finds them.
  return std::any_of(pooler->objectPools.begin(), pooler->objectPools.end(), [obj](const ObjectPool& entry) {
    return Holds(entry.pool, *obj) || Holds(entry.used, *obj);
  });
}

// --- Handout ---

Object* ObjectPooler::Instantiate(Object* original, const Vector3& position, const Quaternion& rotation) {
  return Instantiate(original, position, rotation, nullptr);
}

Object* ObjectPooler::Instantiate(Object* original, const Vector3& position, const Quaternion& rotation,
                                  Transform* parent) {
  if (!Object::Exists(original)) {
    engine::Log::Error(kNullOriginal);
    return nullptr;
  }
  Object* copy = GetObject(original, parent);
  if (copy == nullptr) return nullptr;
  SetSceneObjectState(copy, true, position, rotation, parent);
  return copy;
}

// A scene object returned from here is booked as used but still inactive; Instantiate places and
// activates it afterwards.
Object* ObjectPooler::GetObject(Object* original, Transform* parent) {
  ObjectPooler* pooler = Instance();
  if (pooler == nullptr || !Object::Exists(original)) return nullptr;
  // With amount 5 the first handout makes five copies and leaves four free; if none comes back,
  // the sixth finds the list empty and makes one. The marker is read only while the template has
  // no pool, so a pool made earlier by Wake or AddPool ignores it.
  std::int32_t fillAmount = 1;
  if (FindPool(*pooler, *original) == nullptr) {
    AddPool(original);
    if (const auto* object = dynamic_cast<const GameObject*>(original)) {
      if (const auto* marker = object->GetComponent<PooledObject>()) fillAmount = std::max(marker->amount, 1);
    }
  }
  // Copies destroyed while parked (with their scene, say) are dropped here.
  const auto dropDestroyed = [&] {
    std::vector<Handle<Object>>& free = FindPool(*pooler, *original)->pool;
    while (!free.empty() && !free.front().Exists()) free.erase(free.begin());
    return free.empty();
  };
  if (dropDestroyed()) PopulateObject(original, fillAmount, parent);
  // Copying may wake components that add pools: look the pool up afresh.
  if (dropDestroyed()) return nullptr;
  ObjectPool& entry = *FindPool(*pooler, *original);
  Handle<Object> copy = entry.pool.front();
  entry.pool.erase(entry.pool.begin());
  entry.used.push_back(copy);
  return copy.Get();
}

void ObjectPooler::AddPool(Object* original) {
  ObjectPooler* pooler = Instance();
  if (pooler == nullptr || !Object::Exists(original)) return;
  PoolOf(*pooler, *original);
}

void ObjectPooler::PopulateObject(Object* original, std::int32_t amount, Transform* parent) {
  ObjectPooler* pooler = Instance();
  if (pooler == nullptr || !Object::Exists(original)) return;
  PoolOf(*pooler, *original);
  for (std::int32_t i = 0; i < amount; ++i) {
    // For a scene object the parent matters only while copying, since parking moves it under
    // poolParent either way. A component's copy is not parked and stays where it was made.
    Transform* under = parent != nullptr ? parent : pooler->poolParent.Get();
    Object* copy = CopyOf(*original, under);
    if (copy == nullptr) return;
    // Copying may wake components that use the pool: index afresh.
    FindPool(*pooler, *original)->pool.emplace_back(copy);
    SetSceneObjectState(copy, false, Vector3::zero, Quaternion(0, 0, 0, 0), nullptr);
    SetPooledObject(copy, original);
  }
}

void ObjectPooler::SetSceneObjectState(Object* obj, bool enable, const Vector3& position, const Quaternion& rotation,
                                       Transform* parent) {
  auto* object = dynamic_cast<GameObject*>(obj);
  if (object == nullptr || !Object::Exists(object)) return;
  // Parking deactivates before any move, while a handout activates only after placing, so code run
  // on activation sees the new parent and local position.
  if (!enable) object->SetActive(false);
  Transform& transform = object->GetTransform();
  // Read before SetParent and written back after it, so the local scale survives the change of
  // parent.
  const Vector3 scale = transform.LocalScale();
  Transform* newParent = parent;
  if (!enable) {
    ObjectPooler* pooler = State().instance.Get();
    newParent = pooler != nullptr ? pooler->poolParent.Get() : nullptr;
  }
  transform.SetParent(newParent, true);
  transform.SetLocalPosition(position);
  transform.SetLocalRotation(rotation);
  transform.SetLocalScale(scale);
  if (enable) {
    object->SetActive(true);
    if (parent == nullptr) {
      engine::SceneManager& scenes = engine::SceneManager::Current();
      if (object->GetScene() != &scenes.ActiveScene()) scenes.MoveGameObjectToScene(*object, scenes.ActiveScene());
    }
  }
}

void ObjectPooler::SetPooledObject(Object* obj, Object* original) {
  auto* object = dynamic_cast<GameObject*>(obj);
  if (object == nullptr) return;
  // A copy of a template that carries a marker already has one, which is reused; its original is
  // overwritten in either case.
  PooledObject* marker = object->GetComponent<PooledObject>();
  if (marker == nullptr) marker = object->AddComponent<PooledObject>();
  marker->original = original;
}

// --- Taking back ---

void ObjectPooler::Park(Object& obj) { SetSceneObjectState(&obj, false, Vector3::zero, Quaternion(0, 0, 0, 0)); }

void ObjectPooler::Destroy(Object* obj) {
  if (!Object::Exists(obj)) return;
  // Reads the instance directly, not through Instance(), so destroying something never creates a
  // pool.
  ObjectPooler* pooler = State().instance.Get();
  if (pooler != nullptr) {
    const auto* object = dynamic_cast<const GameObject*>(obj);
    const PooledObject* marker = object != nullptr ? object->GetComponent<PooledObject>() : nullptr;
    const Object* original = marker != nullptr ? marker->original.Get() : nullptr;
    if (ObjectPool* entry = original != nullptr ? FindPool(*pooler, *original) : nullptr) {
      // A copy returned twice is not listed twice: the second call finds it in pool and no longer
      // in used, and returns without parking or destroying it.
      if (!Holds(entry->pool, *obj)) entry->pool.emplace_back(obj);
      const auto inUse = std::find_if(entry->used.begin(), entry->used.end(),
                                      [obj](const Handle<Object>& h) { return h.Id() == obj->Id(); });
      if (inUse != entry->used.end()) {
        entry->used.erase(inUse);
        Park(*obj);
      }
      return;
    }
    // Reached by copies without a marker, such as components, and by marked ones whose template is
    // gone, since no original then leads to a pool.
    for (ObjectPool& candidate : pooler->objectPools) {
      const auto inUse = std::find_if(candidate.used.begin(), candidate.used.end(),
                                      [obj](const Handle<Object>& h) { return h.Id() == obj->Id(); });
      if (inUse == candidate.used.end()) continue;
      if (!Holds(candidate.pool, *obj)) candidate.pool.emplace_back(obj);
      candidate.used.erase(inUse);
      Park(*obj);
      return;
    }
  }
  Object::Destroy(obj);
}

}  // namespace vesk
