#pragma once
// The tasks the sessions hand back from their sends: a std::future<bool>
// that becomes true once the frame has gone to the transport, false when
// nothing was sent by rule, and fails (holds an exception) on a transport
// error or a frame that can't be built. The frame's array goes back to the
// session's pool once the transport is done with it. An outcome known before
// the send returns (nothing sent by rule, or the frame went out at once) comes
// in a deferred future: get() and wait() return at once with it, and
// wait_for reports std::future_status::deferred instead of ready.

#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "lan/session/FrameBuffer.h"
#include "lan/transport/ArrayPool.h"
#include "lan/transport/TCPConnection.h"
#include "lan/transport/UDPSender.h"
#include "lan/transport/UDPTerminal.h"

namespace lan {

class SendTask {
 public:
  using Pool = std::shared_ptr<ArrayPool<uint8_t>>;
  using Done = std::function<void(std::error_code)>;
  // One send of a chain: starts it and calls `done` when it has completed.
  using Step = std::function<void(Done done)>;

  static std::future<bool> Ready(bool value);
  static std::future<bool> Failed(std::exception_ptr error);

  static std::future<bool> OverTcp(const std::shared_ptr<TCPConnection>& connection, FrameBuffer frame, Pool pool);
  static std::future<bool> OverUdp(const std::shared_ptr<UDPTerminal>& socket, const std::string& ip, int port,
                                   FrameBuffer frame, Pool pool);
  static std::future<bool> OverUdp(const std::shared_ptr<UDPSender>& sender, const std::string& ip, FrameBuffer frame,
                                   Pool pool);

  // A step that sends `frame` (kept alive, and given back to `pool`
  // afterwards; with a null pool it stays with the caller, for a frame
  // shared by several steps) over one transport.
  static Step TcpStep(std::shared_ptr<TCPConnection> connection, std::shared_ptr<FrameBuffer> frame, Pool pool);
  static Step UdpStep(std::shared_ptr<UDPTerminal> socket, std::string ip, int port, std::shared_ptr<FrameBuffer> frame,
                      Pool pool);

  // Runs the steps one after the other, each after the previous one has
  // completed; true when all have, failed at the first error (the rest are
  // not started). `after` runs once at the end either way.
  static std::future<bool> Chain(std::vector<Step> steps, std::function<void()> after = {});
};

}  // namespace lan
