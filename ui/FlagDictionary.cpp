/*
 * Stores the entries in a vector and searches them one by one from the front.
 */
#include "ui/FlagDictionary.h"

namespace vesk {

bool FlagDictionary::Add(std::string key, engine::Sprite* flag) {
  if (Find(key) != nullptr) return false;
  _entries.emplace_back(std::move(key), mapped_type(flag));
  return true;
}

// The result points into the vector, so do not keep it across a later Add or Clear.
const FlagDictionary::value_type* FlagDictionary::Find(std::string_view key) const {
  for (const value_type& entry : _entries) {
    if (entry.first == key) return &entry;
  }
  return nullptr;
}

const FlagDictionary::value_type* FlagDictionary::FindByImageName(std::string_view imageName) const {
  for (const value_type& entry : _entries) {
    // An entry whose sprite is gone is skipped here but is still found by key.
    if (const engine::Sprite* flag = entry.second.Get(); flag != nullptr && flag->Name() == imageName) return &entry;
  }
  return nullptr;
}

}  // namespace vesk
