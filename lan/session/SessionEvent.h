#pragma once
// A multicast event of a session: handlers are added and removed by the
// application, or all replaced at once (the scene components do that), and
// run in the order they were added. Raise runs a snapshot, so a handler may
// add or remove handlers while it runs. Thread-safe.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace lan {

template <class... Args>
class SessionEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint64_t;

  // Returns the token that removes the handler; an empty handler is not added (token 0).
  Token Add(Handler handler) {
    if (!handler) return 0;
    std::lock_guard lock(_mutex);
    Token token = ++_nextToken;
    auto next = std::make_shared<List>(*_handlers);
    next->emplace_back(token, std::move(handler));
    _handlers = std::move(next);
    return token;
  }
  void Remove(Token token) {
    std::lock_guard lock(_mutex);
    auto next = std::make_shared<List>();
    for (const auto& entry : *_handlers)
      if (entry.first != token) next->push_back(entry);
    _handlers = std::move(next);
  }
  // Replaces every handler by `handler` (none when it is empty).
  void Set(Handler handler) {
    std::lock_guard lock(_mutex);
    auto next = std::make_shared<List>();
    if (handler) next->emplace_back(++_nextToken, std::move(handler));
    _handlers = std::move(next);
  }
  // The first handler, for the components' getters; empty when none.
  Handler First() const {
    auto list = Snapshot();
    return list->empty() ? Handler{} : list->front().second;
  }
  bool Empty() const { return Snapshot()->empty(); }

  void Raise(Args... args) const {
    auto list = Snapshot();
    for (const auto& entry : *list) entry.second(args...);
  }

 private:
  using List = std::vector<std::pair<Token, Handler>>;
  std::shared_ptr<const List> Snapshot() const {
    std::lock_guard lock(_mutex);
    return _handlers;
  }

  mutable std::mutex _mutex;
  Token _nextToken = 0;
  std::shared_ptr<const List> _handlers = std::make_shared<const List>();
};

}  // namespace lan
