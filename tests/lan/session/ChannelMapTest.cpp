/*
 * Checks how channels are registered by id: a null channel or a taken id is refused with
 * std::invalid_argument, an unknown id finds nothing, and removal frees the id. The map works with
 * a mutex owned by its caller. The three session classes are then checked for refusing null as
 * well.
 */
#include "lan/session/ChannelMap.h"

#include "lan/channels/DataChannel.h"
#include "lan/session/ComClient.h"
#include "lan/session/ComServer.h"
#include "lan/session/ComTerminal.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace lan {
namespace {

// Each call creates a new channel object, so two calls with one id give distinct objects that
// compete for the same place.
std::shared_ptr<IDataChannel> Channel(std::int16_t id)
{
    return DataChannel<std::string>::Create(id, QosType::Unreliable, Compression::None, Encryption::None, {},
                                            CheckMode::Speedy);
}

TEST(ChannelMapTest, RefusesNullAndTakenIdsAndForgetsRemovedChannels)
{
    std::mutex guard;
    ChannelMap map(guard);
    EXPECT_THROW(map.Add(nullptr), std::invalid_argument);

    const auto first = Channel(7);
    map.Add(first);
    EXPECT_THROW(map.Add(Channel(7)), std::invalid_argument);
    EXPECT_EQ(map.Find(7), first) << "a refused channel doesn't replace the registered one";
    EXPECT_EQ(map.Find(8), nullptr);

    const auto other = Channel(7);
    // other was never registered itself. It shares the id 7 with first, and that is enough to take
    // first out.
    map.Remove(*other);
    EXPECT_EQ(map.Find(7), nullptr) << "removal goes by id";
    map.Add(other);
    EXPECT_EQ(map.Find(7), other);
    // Add throws while it works under the owner's mutex, so a lock left behind would block the
    // next session call.
    EXPECT_TRUE(guard.try_lock()) << "a refused Add leaves the owner's lock free";
    guard.unlock();
}

TEST(ChannelMapTest, EverySessionRefusesANullChannel)
{
    ComClient client;
    ComServer server;
    ComTerminal terminal;
    EXPECT_THROW(client.AddChannel(nullptr), std::invalid_argument);
    EXPECT_THROW(server.AddChannel(nullptr), std::invalid_argument);
    EXPECT_THROW(terminal.AddChannel(nullptr), std::invalid_argument);
}

} // namespace
} // namespace lan
