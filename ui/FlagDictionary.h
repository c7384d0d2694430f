#pragma once
// Flag images keyed by a country's display name, in the order they were
// added (random draws and name searches walk that order). Keys are unique:
// the first entry of a key stays. The images are engine-owned sprites held
// by weak handles.
//
// Thread: main thread only.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/rendering/Sprite.h"

namespace vesk {

class FlagDictionary {
 public:
  using key_type = std::string;
  using mapped_type = engine::Handle<engine::Sprite>;
  using value_type = std::pair<std::string, mapped_type>;
  using const_iterator = std::vector<value_type>::const_iterator;

  // False, changing nothing, when the key is present.
  bool Add(std::string key, engine::Sprite* flag);
  void Clear() { _entries.clear(); }

  // The entry of `key`, or null.
  const value_type* Find(std::string_view key) const;
  // The first entry whose image is named `imageName`, or null.
  const value_type* FindByImageName(std::string_view imageName) const;

  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  const_iterator begin() const { return _entries.begin(); }
  const_iterator end() const { return _entries.end(); }

 private:
  std::vector<value_type> _entries;
};

}  // namespace vesk
