/*
 * Keeps one list of live objects per looked-up type, sorted by instance id. A new object waits in
 * _registered until NoteFinished or the next Read classifies it, which finds its class record and
 * inserts it into each matching list. Forget only leaves holes, and Read closes them before
 * handing the list out. Lists are numbered by key but matched in _listOrder, so a class record can
 * catch up on new lists by a simple count.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {
namespace {

// The first member whose instance id is not below `instanceId`.
std::vector<TypeRegistry::Member>::iterator Find(std::vector<TypeRegistry::Member>& members, int instanceId) {
  // New objects have the highest ids: look at the end first.
  if (members.empty() || members.back().instanceId < instanceId) return members.end();
  // Holes keep their instance id, so the order holds for the search: among 3, 7, 9, looking for 5
  // lands on 7.
  return std::lower_bound(members.begin(), members.end(), instanceId,
                          [](const TypeRegistry::Member& member, int id) { return member.instanceId < id; });
}

}  // namespace

TypeRegistry::TypeRegistry(ObjectRegistry& objects) : _objects(objects) {}
TypeRegistry::~TypeRegistry() = default;

std::uint32_t TypeRegistry::NextKey() {
  // The counter is shared by all registries, so one registry's _lists can have null gaps for types
  // looked up only in another.
  static std::atomic<std::uint32_t> next{0};
  return next++;
}

// The id is stored, not the pointer, as the object may be gone before the queue is flushed.
void TypeRegistry::NoteRegistered(Object& object) { _registered.push_back(object.Id()); }

void TypeRegistry::NoteFinished(Object& object) {
  const auto* record = static_cast<const ClassRecord*>(object._typeRecord);
  if (record != nullptr) {
    // During construction typeid names the class whose constructor is running, so an early record
    // can belong to a base and must be replaced.
    if (*record->type == typeid(object)) return;
    Forget(object);
  }
  Classify(object);
}

void TypeRegistry::Forget(Object& object) {
  auto* record = static_cast<ClassRecord*>(object._typeRecord);
  if (record == nullptr) return;
  object._typeRecord = nullptr;
  for (std::uint32_t key : record->lists) {
    List& list = *_lists[key];
    auto it = Find(list.members, object.InstanceId());
    if (it == list.members.end() || it->object != &object) continue;
    // Nulled rather than erased, so no members shift when an object goes.
    it->object = nullptr;
    it->typed = nullptr;
    ++list.holes;
  }
}

const std::vector<TypeRegistry::Member>& TypeRegistry::Read(std::uint32_t key, Cast cast) {
  FlushRegistered();
  if (key >= _lists.size() || !_lists[key]) MakeList(key, cast);
  List& list = *_lists[key];
  if (list.holes > 0) {
    std::erase_if(list.members, [](const Member& member) { return member.object == nullptr; });
    list.holes = 0;
  }
  return list.members;
}

void TypeRegistry::MakeList(std::uint32_t key, Cast cast) {
  if (key >= _lists.size()) _lists.resize(key + 1);
  _lists[key] = std::make_unique<List>();
  List& list = *_lists[key];
  list.cast = cast;
  _listOrder.push_back(key);
  // Every object is classified (FlushRegistered ran): only the new list is
  // left to match, once per class.
  for (Object* object : _objects.LiveObjectsInCreationOrder()) {
    auto* record = static_cast<ClassRecord*>(object->_typeRecord);
    if (record == nullptr) {
      Classify(*object);
      // The new key is already in _listOrder, so Classify has inserted the object too.
      continue;
    }
    MatchNewLists(*record, *object);
    // A record's lists follow _listOrder and this key is the newest, so a match can only be the
    // last entry.
    if (!record->lists.empty() && record->lists.back() == key) Insert(list, *object);
  }
}

void TypeRegistry::FlushRegistered() {
  if (_registered.empty()) return;
  // Classifying makes no objects, so the list stays put while it is walked.
  for (ObjectId id : _registered) {
    Object* object = _objects.Resolve(id);
    // Skips objects that are gone or were already classified by NoteFinished.
    if (object != nullptr && object->_typeRecord == nullptr) Classify(*object);
  }
  _registered.clear();
}

void TypeRegistry::Classify(Object& object) {
  std::unique_ptr<ClassRecord>& slot = _classes[std::type_index(typeid(object))];
  if (!slot) {
    slot = std::make_unique<ClassRecord>();
    slot->type = &typeid(object);
  }
  ClassRecord& record = *slot;
  MatchNewLists(record, object);
  object._typeRecord = &record;
  for (std::uint32_t key : record.lists) Insert(*_lists[key], object);
}

void TypeRegistry::MatchNewLists(ClassRecord& record, Object& sample) {
  // A record matched against 2 of 3 lists casts only for the third.
  for (; record.matched < _listOrder.size(); ++record.matched) {
    const std::uint32_t key = _listOrder[record.matched];
    if (_lists[key]->cast(sample) != nullptr) record.lists.push_back(key);
  }
}

void TypeRegistry::Insert(List& list, Object& object) {
  const int id = object.InstanceId();
  auto it = Find(list.members, id);
  // An object classified again finds the hole it left; refilling it avoids a duplicate id.
  if (it != list.members.end() && it->instanceId == id) {
    if (it->object == nullptr) --list.holes;
    it->object = &object;
    it->typed = list.cast(object);
    return;
  }
  list.members.insert(it, Member{id, &object, list.cast(object)});
}

}  // namespace engine
