#include "lan/session/ChannelMap.h"

#include <stdexcept>
#include <string>

namespace lan {

void ChannelMap::Add(std::shared_ptr<IDataChannel> channel) {
  if (!channel) throw std::invalid_argument("The channel is null.");
  std::lock_guard lock(guard_);
  const int16_t id = channel->ChannelID();
  if (!channels_.emplace(id, std::move(channel)).second)
    throw std::invalid_argument("A channel with the id " + std::to_string(id) + " is already registered.");
}

void ChannelMap::Remove(const IDataChannel& channel) {
  std::lock_guard lock(guard_);
  channels_.erase(channel.ChannelID());
}

std::shared_ptr<IDataChannel> ChannelMap::Find(int16_t id) const {
  std::lock_guard lock(guard_);
  auto found = channels_.find(id);
  return found == channels_.end() ? nullptr : found->second;
}

}  // namespace lan
