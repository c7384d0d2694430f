/*
 * Walks a class's declared fields in declaration order, to find one by name (the first match wins)
 * or copy them all between owners.
 */
#include "engine/core/FieldList.h"

namespace engine {

const Field* FieldList::Find(std::string_view name) const {
  for (const Field& field : _fields) {
    if (field.Name() == name) return &field;
  }
  return nullptr;
}

const FieldList& FieldList::Empty() {
  static const FieldList empty;
  return empty;
}

void FieldList::CopyAll(void* destinationOwner, void* sourceOwner) const {
  for (const Field& field : _fields) field.Copy(destinationOwner, sourceOwner);
}

}  // namespace engine
