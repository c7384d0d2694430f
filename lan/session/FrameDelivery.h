#pragma once
// How the sessions get received input onto the main thread and into their
// handlers safely: posted to the captured synchronization context when
// there is one (else run where it arrived), skipped once the session has
// ended, and with any error of a handler logged instead of escaping into
// the host's dispatcher or a socket loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "lan/channels/IDataChannel.h"
#include "lan/channels/IDecrypter.h"
#include "lan/session/CallbackParam.h"
#include "lan/session/SessionLifetime.h"
#include "lan/transport/ArrayPool.h"
#include "lan/transport/IPEndPoint.h"
#include "lan/transport/TCPConnection.h"
#include "lan/transport/UDPSocketCore.h"

namespace lan {

class FrameDelivery {
 public:
  // Runs `work` under `life`, logging an exception it throws.
  static void Guarded(SessionLifetime& life, const std::function<void()>& work);
  // Logs an exception of `work` (one frame's handling) and goes on.
  static void Logged(const std::function<void()>& work);

  // Posts `work` to the captured context while Global::UseSyncContextPost is
  // set and a context is captured; runs it at once otherwise.
  static void ToMain(std::function<void()> work);

  // Delivers one TCP frame: on the main thread (see ToMain), unless the
  // session ended or the connection was cancelled meanwhile, calls `handle`;
  // then gives a rented buffer back to `pool` in every case.
  using Handle = std::function<void(const CallbackParam& frame)>;
  static void Deliver(const std::shared_ptr<SessionLifetime>& life, const std::shared_ptr<ArrayPool<uint8_t>>& pool,
                      const std::weak_ptr<TCPConnection>& connection, CallbackParam frame, const Handle& handle);

  // The poll handler for a session's connection: reads frames with
  // SessionFrame::Poll and delivers each to `handle` as Deliver does.
  static TCPConnection::PollHandler PollHandler(std::shared_ptr<SessionLifetime> life,
                                                std::shared_ptr<ArrayPool<uint8_t>> pool, Handle handle);

  // Wires a session's new connection: its end reaches `onDisconnected` under
  // `life` (see Guarded), on the thread the connection reports it on; its
  // frames reach `onFrame` as PollHandler delivers them.
  using FrameHandle =
      std::function<void(const IPEndPoint& endPoint, int16_t channelId, std::span<const uint8_t> payload)>;
  static void Attach(TCPConnection& connection, std::shared_ptr<SessionLifetime> life,
                     std::shared_ptr<ArrayPool<uint8_t>> pool, TCPConnection::DiconnectedHandler onDisconnected,
                     FrameHandle onFrame);

  // The receive handler for a session's UDP socket: runs `handle` with the
  // datagram's first `size` bytes under `life` (see Guarded), on the thread
  // the socket delivers on.
  using DatagramHandle = std::function<void(const IPEndPoint& endPoint, std::span<const uint8_t> datagram)>;
  static detail::UDPSocketCore::ReceiveHandler DatagramHandler(std::shared_ptr<SessionLifetime> life,
                                                               DatagramHandle handle);

  // Decodes one payload with `channel` (and `decrypter`, when given) and
  // hands the value to the channel's handlers with `node`; a payload that
  // doesn't decode or decrypt is dropped. Runs on the calling thread.
  static void Dispatch(IDataChannel& channel, ComNode* node, std::span<const uint8_t> payload,
                       const IDecrypter* decrypter);
};

}  // namespace lan
