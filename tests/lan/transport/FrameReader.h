#pragma once

// A minimal frame reader for the TCP tests: a big-endian int16 payload length
// (1 to the receive buffer's size) and the payload. It records each frame as
// "frame:<payload>" and ends the poll loop on end of stream or a bad length.

#include "lan/transport/TCPConnection.h"

#include "EventLog.h"

#include <asio/experimental/as_tuple.hpp>
#include <asio/read.hpp>
#include <asio/use_awaitable.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lan::test {

inline std::vector<std::uint8_t> Frame(const std::string& payload)
{
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(payload.size() >> 8), static_cast<std::uint8_t>(payload.size() & 0xFF)};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

inline asio::awaitable<bool> ReadFrame(EventLog* log, TCPConnection::NetworkStream& stream, std::span<std::uint8_t> buffer)
{
    using asio::experimental::as_tuple;
    std::array<std::uint8_t, 2> header{};
    auto [headerError, headerSize] = co_await asio::async_read(stream, asio::buffer(header), as_tuple(asio::use_awaitable));
    if (headerError)
        co_return false;
    const int length = static_cast<std::int16_t>((header[0] << 8) | header[1]);
    if (length <= 0 || length > static_cast<int>(buffer.size())) {
        log->Add("bad length");
        co_return false;
    }
    auto [payloadError, payloadSize] =
        co_await asio::async_read(stream, asio::buffer(buffer.data(), static_cast<std::size_t>(length)), as_tuple(asio::use_awaitable));
    if (payloadError)
        co_return false;
    log->Add("frame:" + std::string(buffer.begin(), buffer.begin() + length));
    co_return true;
}

inline TCPConnection::PollHandler MakeFrameReader(EventLog& log)
{
    EventLog* target = &log;
    return [target](TCPConnection&, TCPConnection::NetworkStream& stream, std::span<std::uint8_t> buffer, BytePacker&,
                    CancellationSource&) { return ReadFrame(target, stream, buffer); };
}

// Records "disconnected" each time the connection reports its end.
inline TCPConnection::DiconnectedHandler RecordDisconnect(EventLog& log)
{
    return [&log](TCPConnection&) { log.Add("disconnected"); };
}

} // namespace lan::test
