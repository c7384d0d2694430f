/*
 * Registers and looks up channels under the session's mutex, always reading the id from the
 * channel itself when adding or removing.
 */
#include "lan/session/ChannelMap.h"

#include <stdexcept>
#include <string>

namespace lan {

void ChannelMap::Add(std::shared_ptr<IDataChannel> channel) {
  if (!channel) throw std::invalid_argument("The channel is null.");
  std::lock_guard lock(_guard);
  // Read before the move, which may empty `channel`; the error text needs the id too.
  const int16_t id = channel->ChannelID();
  if (!_channels.emplace(id, std::move(channel)).second)
    throw std::invalid_argument("A channel with the id " + std::to_string(id) + " is already registered.");
}

void ChannelMap::Remove(const IDataChannel& channel) {
  std::lock_guard lock(_guard);
  _channels.erase(channel.ChannelID());
}

std::shared_ptr<IDataChannel> ChannelMap::Find(int16_t id) const {
  std::lock_guard lock(_guard);
  return FindHeld(id);
}

std::shared_ptr<IDataChannel> ChannelMap::FindHeld(int16_t id) const {
  auto found = _channels.find(id);
  return found == _channels.end() ? nullptr : found->second;
}

}  // namespace lan
