#pragma once
// An ordered list of callbacks, each optionally owned by an engine object.
// Invoke() walks a copy taken at its start (callbacks added during it run
// next time; removed ones are skipped), drops callbacks whose owner no longer
// exists instead of calling them, and logs any exception a callback throws
// and goes on with the next one.
//
// Thread: main thread only.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/GuardedCall.h"
#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class CallbackList {
 public:
  using Token = std::uint32_t;
  using Callback = std::function<void(Args...)>;

  // `owner` null: a free callback that lives until removed.
  Token Add(Callback callback, const Object* owner = nullptr) {
    const Token token = _nextToken++;
    _entries.push_back(Entry{token, owner ? owner->Id() : ObjectId{}, owner != nullptr, std::move(callback)});
    return token;
  }
  void Remove(Token token) {
    std::erase_if(_entries, [token](const Entry& entry) { return entry.token == token; });
  }
  void Clear() { _entries.clear(); }
  // Every callback held, including those whose owner is gone but that no
  // Invoke has dropped yet.
  std::size_t Count() const { return _entries.size(); }
  // The callbacks an Invoke now would call: the free ones and those whose
  // owner exists.
  std::size_t LiveCount() const {
    std::size_t live = 0;
    for (const Entry& entry : _entries) {
      if (!entry.owned || Object::Exists(entry.owner)) ++live;
    }
    return live;
  }

  void Invoke(Args... args) {
    std::erase_if(_entries, [](const Entry& entry) { return entry.owned && !Object::Exists(entry.owner); });
    const std::vector<Entry> snapshot = _entries;
    for (const Entry& entry : snapshot) {
      if (!Contains(entry.token)) continue;
      if (entry.owned && !Object::Exists(entry.owner)) continue;
      GuardedCall(entry.owned ? Object::Resolve(entry.owner) : nullptr, [&] { entry.callback(args...); });
    }
  }

 private:
  struct Entry {
    Token token = 0;
    ObjectId owner;
    bool owned = false;
    Callback callback;
  };
  bool Contains(Token token) const {
    for (const Entry& entry : _entries) {
      if (entry.token == token) return true;
    }
    return false;
  }
  std::vector<Entry> _entries;
  Token _nextToken = 1;
};

}  // namespace engine
