#pragma once
// The data channels of one session, keyed by channel id.
//
// Contract: Add refuses a null channel ("The channel is null.") and an id
// already registered (std::invalid_argument); Remove drops the entry under
// the channel's id, if any; Find gives the registered channel or null.
//
// Threads: every call holds the owning session's lock, given at
// construction and never owned here, so the map stays guarded by the same
// mutex as the rest of the session's state. Don't call it with that lock
// held, except FindHeld, which is Find for a caller that holds it already
// (to look up a channel and other session state under one lock). Find hands
// out a shared pointer, so a caller may keep using a channel that is
// removed meanwhile.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "lan/channels/IDataChannel.h"

namespace lan {

class ChannelMap {
 public:
  explicit ChannelMap(std::mutex& guard) : _guard(guard) {}

  ChannelMap(const ChannelMap&) = delete;
  ChannelMap& operator=(const ChannelMap&) = delete;

  void Add(std::shared_ptr<IDataChannel> channel);
  void Remove(const IDataChannel& channel);
  std::shared_ptr<IDataChannel> Find(int16_t id) const;
  std::shared_ptr<IDataChannel> FindHeld(int16_t id) const;

 private:
  std::mutex& _guard;
  std::map<int16_t, std::shared_ptr<IDataChannel>> _channels;
};

}  // namespace lan
