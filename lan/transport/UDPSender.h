#pragma once

#include "lan/transport/Completion.h"
#include "lan/transport/UDPSocketCore.h"

#include <asio/async_result.hpp>
#include <asio/use_awaitable.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <system_error>

namespace lan {

// Sends datagrams to one fixed destination port from an unbound UDP socket
// (the system picks the source port at the first send). One writer at a time:
// datagrams leave in the order Send was called. Destroying it closes it.
class UDPSender {
public:
    static constexpr int DefaultBufferSize = 8192;

    UDPSender(int portNum, int bufferSize);
    ~UDPSender();

    UDPSender(const UDPSender&) = delete;
    UDPSender& operator=(const UDPSender&) = delete;

    // Sends the first `size` bytes of `data` as one datagram to ip:portNum.
    // `data` must stay valid until the operation completes. Completes with
    // the send's error (also for an `ip` that is not a numeric address or a
    // `size` outside `data`); with use_awaitable an error is thrown.
    template <typename Token = asio::use_awaitable_t<>>
    auto Send(const std::string& ip, int size, std::span<const std::uint8_t> data, Token&& token = Token())
    {
        return asio::async_initiate<Token, void(std::error_code)>(
            [this](auto handler, const std::string& target, int length, std::span<const std::uint8_t> bytes) {
                _core->SendTo(target, _portNum, length, bytes, detail::MakeCompletion(std::move(handler), _core->Executor()));
            },
            token, ip, size, data);
    }

    void Close();
    std::error_code SetSocketOption(int level, int name, bool value) { return _core->SetSocketOption(level, name, value); }
    int PortNum() const { return _portNum; }
    // The source port once the first send has bound the socket, else 0.
    int LocalPort() const { return _core->LocalPort(); }

private:
    std::shared_ptr<detail::UDPSocketCore> _core;
    int _portNum = 0;
};

} // namespace lan
