#pragma once

// What the session tests share: the captured main-thread queue pumped until
// a condition holds (bounded), a client and server wired to each other on
// loopback with system-chosen ports, and plain sockets acting as a foreign
// peer.

#include "lan/session/ComClient.h"
#include "lan/session/ComServer.h"
#include "lan/transport/DispatchQueue.h"
#include "lan/transport/Global.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/write.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace lan::test {

using namespace std::chrono_literals;

class SessionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        queue = std::make_shared<DispatchQueue>();
        Global::SetUseSyncContextPost(true);
        Global::SetSyncContext(queue);
    }
    void TearDown() override
    {
        queue->Drain();
        Global::SetSyncContext(nullptr);
    }

    // Pumps the main-thread queue until `done` holds or `limit` passes.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 8000ms)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            queue->WaitAndDrain(5ms);
        }
        return true;
    }
    // Pumps for `span` whatever happens (to see that something does not).
    void PumpFor(std::chrono::milliseconds span)
    {
        PumpUntil([] { return false; }, span);
    }

    // Opens `server` on a system-chosen port and points `client` at it.
    static void Wire(ComServer& server, ComClient& client)
    {
        server.SetListenPortNumber(0);
        ASSERT_TRUE(server.Open());
        client.SetSendPortNumber(server.LocalListenPort());
        client.SetListenPortNumber(0);
        ASSERT_TRUE(client.Open());
    }

    std::shared_ptr<DispatchQueue> queue;
};

// A blocking TCP or UDP peer on 127.0.0.1 that knows nothing of sessions.
struct RawPeer {
    asio::io_context context;
    asio::ip::tcp::socket tcp{context};
    asio::ip::udp::socket udp{context};

    void Connect(int port)
    {
        tcp.connect({asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(port)});
    }
    void Write(const std::vector<std::uint8_t>& bytes) { asio::write(tcp, asio::buffer(bytes)); }
    void SendTo(int port, const std::vector<std::uint8_t>& bytes)
    {
        if (!udp.is_open())
            udp.open(asio::ip::udp::v4());
        udp.send_to(asio::buffer(bytes), {asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(port)});
    }
};

// A UDP port that was free a moment ago, for settings where 0 means "none".
inline int FreeUdpPort()
{
    asio::io_context context;
    asio::ip::udp::socket probe(context, {asio::ip::address_v4::loopback(), 0});
    return probe.local_endpoint().port();
}

// A session frame built by hand: int16 length, int16 channel, payload.
inline std::vector<std::uint8_t> RawFrame(std::int16_t channel, const std::vector<std::uint8_t>& payload)
{
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(payload.size() >> 8),
                                    static_cast<std::uint8_t>(payload.size() & 0xFF),
                                    static_cast<std::uint8_t>(static_cast<std::uint16_t>(channel) >> 8),
                                    static_cast<std::uint8_t>(channel & 0xFF)};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

} // namespace lan::test
