#pragma once
// How the sessions get received input onto the main thread and into their
// handlers safely: posted to the captured synchronization context when
// there is one (else run where it arrived), skipped once the session has
// ended, and with any error of a handler logged instead of escaping into
// the host's dispatcher or a socket loop.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "lan/channels/IDataChannel.h"
#include "lan/channels/IDecrypter.h"
#include "lan/channels/Util.h"
#include "lan/session/SessionLifetime.h"
#include "lan/transport/ArrayPool.h"
#include "lan/transport/IPEndPoint.h"
#include "lan/transport/TCPConnection.h"
#include "lan/transport/UDPSocketCore.h"

namespace lan {

class FrameDelivery {
 public:
  // Runs `work` under `life`, logging an exception it throws.
  template <class Work>
  static void Guarded(SessionLifetime& life, Work&& work) {
    life.Run([&] { Logged(work); });
  }
  // Logs an exception of `work` (one frame's handling) and goes on.
  template <class Work>
  static void Logged(Work&& work) {
    try {
      work();
    } catch (const std::exception& error) {
      Util::Log(std::string(error.what()));
    } catch (...) {
      Util::Log("A handler failed.");
    }
  }

  // Posts `work` to the captured context while Global::UseSyncContextPost is
  // set and a context is captured; runs it at once otherwise.
  static void ToMain(std::function<void()> work);

  // The poll handler for a session's connection: reads frames with a
  // FrameReader of its own and hands each to `onFrame` with the connection's
  // normalized end point, under `life` (see Guarded). With a captured
  // context (see ToMain) the frame is copied into an array rented from
  // `pool` and posted there, and skipped when the session ended or the
  // connection was cancelled meanwhile; the array goes back to `pool` in
  // every case. Without one, `onFrame` runs on the reading thread with a
  // view of the reader's buffer.
  using FrameHandle =
      std::function<void(const IPEndPoint& endPoint, int16_t channelId, std::span<const uint8_t> payload)>;
  static TCPConnection::PollHandler PollHandler(std::shared_ptr<SessionLifetime> life,
                                                std::shared_ptr<ArrayPool<uint8_t>> pool, FrameHandle onFrame);

  // Wires a session's new connection: its end reaches `onDisconnected` under
  // `life` (see Guarded), on the thread the connection reports it on; its
  // frames reach `onFrame` as PollHandler delivers them.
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
