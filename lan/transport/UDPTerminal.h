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

// A UDP socket that both sends and receives: unbound until its first send,
// or bound to a port on every local IPv4 address, with address reuse. Sends
// leave one at a time in the order Send was called; received datagrams reach
// OnReceive as with UDPReceiver. Destroying it closes it.
class UDPTerminal {
public:
    using ReceiveHandler = detail::UDPSocketCore::ReceiveHandler;

    static constexpr int DefaultBufferSize = 8192;

    explicit UDPTerminal(int bufferSize);
    // When the port cannot be bound, ReceiveStart reports false and sends fail.
    // Port 0 lets the system choose one (see LocalPort).
    UDPTerminal(int port, int bufferSize);
    ~UDPTerminal();

    UDPTerminal(const UDPTerminal&) = delete;
    UDPTerminal& operator=(const UDPTerminal&) = delete;

    // Sends the first `size` bytes of `data` as one datagram to ip:port.
    // `data` must stay valid until the operation completes. Completes with
    // the send's error (also for an `ip` that is not a numeric address, a port
    // outside 1-65535 or a `size` outside `data`); with use_awaitable an error
    // is thrown.
    template <typename Token = asio::use_awaitable_t<>>
    auto Send(const std::string& ip, int port, int size, std::span<const std::uint8_t> data, Token&& token = Token())
    {
        return asio::async_initiate<Token, void(std::error_code)>(
            [this](auto handler, const std::string& target, int targetPort, int length, std::span<const std::uint8_t> bytes) {
                _core->SendTo(target, targetPort, length, bytes, detail::MakeCompletion(std::move(handler), _core->Executor()));
            },
            token, ip, port, size, data);
    }

    // Fixes the socket's default peer (sends queued earlier go out first);
    // false when `ip` or `port` is not valid.
    bool Connect(const std::string& ip, int port);

    // As UDPReceiver's Start and Stop, with the same single loop.
    bool ReceiveStart() { return _core->StartReceive(); }
    void ReceiveStop() { _core->StopReceive(); }
    bool IsActive() const { return _core->IsActive(); }

    void Close();
    void Dispose() { Close(); }

    void SetOnReceive(ReceiveHandler handler) { _core->SetOnReceive(std::move(handler)); }
    std::error_code SetSocketOption(int level, int name, bool value) { return _core->SetSocketOption(level, name, value); }
    // The bound port, or 0 while unbound or closed.
    int LocalPort() const { return _core->LocalPort(); }

private:
    std::shared_ptr<detail::UDPSocketCore> _core;
};

} // namespace lan
