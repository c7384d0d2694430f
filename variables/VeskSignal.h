#pragma once
// A process-wide or per-asset multicast notice (the text notice of a data
// asset, the remote-values update). Handlers are added with an optional
// owner held weakly and removed by token; a handler whose owner is gone is
// dropped instead of called. A raise calls the handlers present when it
// starts, in the order they were added; handlers added during a raise run
// from the next one, handlers removed during it are not called. An
// exception from a handler ends the raise and reaches the raiser. A raise
// allocates nothing.
//
// Thread: main thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/ObjectId.h"

namespace vesk {

template <class... Args>
class VeskSignal {
 public:
  using Token = std::uint32_t;
  using Handler = std::function<void(Args...)>;

  // `owner` null: the handler lives until removed.
  Token Add(Handler handler, const engine::Object* owner = nullptr) {
    if (!handler) return 0;
    const Token token = _nextToken++;
    _entries.push_back(Entry{token, owner ? owner->Id() : engine::ObjectId{}, owner != nullptr, std::move(handler)});
    return token;
  }
  // Unknown tokens, and 0, are ignored.
  void Remove(Token token) {
    for (Entry& entry : _entries) {
      if (entry.token == token && token != 0) {
        entry.token = 0;
        _hasRemoved = true;
      }
    }
    Compact();
  }
  void Clear() {
    for (Entry& entry : _entries) entry.token = 0;
    _hasRemoved = true;
    Compact();
  }
  // Live handlers whose owner (if any) still exists.
  std::size_t Count() const {
    std::size_t count = 0;
    for (const Entry& entry : _entries) count += Live(entry);
    return count;
  }
  // Count() > 0, ending at the first live handler (a variable asks on every
  // write).
  bool HasSubscribers() const {
    if (_entries.empty()) return false;
    for (const Entry& entry : _entries) {
      if (Live(entry)) return true;
    }
    return false;
  }

  void Raise(Args... args) {
    const std::size_t end = _entries.size();
    ++_raising;
    struct Done {
      VeskSignal& signal;
      ~Done() {
        --signal._raising;
        signal.Compact();
      }
    } done{*this};
    for (std::size_t i = 0; i < end && i < _entries.size(); ++i) {
      if (_entries[i].token == 0) continue;
      if (_entries[i].owned && !engine::Object::Exists(_entries[i].owner)) {
        _entries[i].token = 0;
        _hasRemoved = true;
        continue;
      }
      // Entries live in a deque and are erased only outside a raise, so the
      // handler stays in place while it adds handlers.
      _entries[i].handler(args...);
    }
  }

 private:
  struct Entry {
    Token token = 0;
    engine::ObjectId owner;
    bool owned = false;
    Handler handler;
  };
  static bool Live(const Entry& entry) {
    return entry.token != 0 && (!entry.owned || engine::Object::Exists(entry.owner));
  }
  void Compact() {
    if (_raising > 0 || !_hasRemoved) return;
    std::erase_if(_entries, [](const Entry& entry) { return entry.token == 0; });
    _hasRemoved = false;
  }

  std::deque<Entry> _entries;
  Token _nextToken = 1;
  int _raising = 0;
  bool _hasRemoved = false;
};

}  // namespace vesk
