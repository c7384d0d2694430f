#include "lan/session/FrameDelivery.h"

#include <exception>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <utility>

#include "lan/channels/Util.h"
#include "lan/serializer/BytePacker.h"
#include "lan/session/FrameReader.h"
#include "lan/session/SessionFrame.h"
#include "lan/transport/Global.h"

namespace lan {

void FrameDelivery::Logged(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    Util::Log(std::string(error.what()));
  } catch (...) {
    Util::Log("A handler failed.");
  }
}

void FrameDelivery::Guarded(SessionLifetime& life, const std::function<void()>& work) {
  life.Run([&] { Logged(work); });
}

void FrameDelivery::ToMain(std::function<void()> work) {
  if (Global::UseSyncContextPost()) {
    if (auto context = Global::SyncContext()) {
      context->Post(std::move(work));
      return;
    }
  }
  work();
}

void FrameDelivery::Deliver(const std::shared_ptr<SessionLifetime>& life, const std::shared_ptr<ArrayPool<uint8_t>>& pool,
                            const std::weak_ptr<TCPConnection>& connection, CallbackParam frame, const Handle& handle) {
  auto run = [](SessionLifetime& session, ArrayPool<uint8_t>& buffers, const std::weak_ptr<TCPConnection>& source,
                CallbackParam& received, const Handle& handler) {
    auto alive = source.lock();
    if (alive && !alive->CancelToken().IsCancellationRequested()) {
      Guarded(session, [&] { handler(received); });
    }
    SessionFrame::Release(buffers, std::move(received.buffer), received.isRent);
  };
  if (Global::UseSyncContextPost()) {
    if (auto context = Global::SyncContext()) {
      auto shared = std::make_shared<CallbackParam>(std::move(frame));
      context->Post([run, life, pool, connection, shared, handle] { run(*life, *pool, connection, *shared, handle); });
      return;
    }
  }
  // No context: handled here, on the reading thread, without a closure.
  run(*life, *pool, connection, frame, handle);
}

TCPConnection::PollHandler FrameDelivery::PollHandler(std::shared_ptr<SessionLifetime> life,
                                                      std::shared_ptr<ArrayPool<uint8_t>> pool, Handle handle) {
  // The handler is the connection's own, so is its reader.
  auto reader = std::make_shared<FrameReader>();
  return [life = std::move(life), pool = std::move(pool), handle = std::move(handle), reader](
             TCPConnection& connection, TCPConnection::NetworkStream& stream, std::span<uint8_t> receiveBuffer,
             BytePacker&, CancellationSource& cancel) -> asio::awaitable<bool> {
    std::weak_ptr<TCPConnection> weak = connection.weak_from_this();
    const FrameReader::Deliver deliver = [&life, &pool, &weak, &handle](CallbackParam frame) {
      Deliver(life, pool, weak, std::move(frame), handle);
    };
    // The reader and the captures outlive the call: the connection holds
    // this handler while it polls.
    co_return co_await reader->Poll(connection, stream, receiveBuffer, cancel, pool, deliver);
  };
}

void FrameDelivery::Attach(TCPConnection& connection, std::shared_ptr<SessionLifetime> life,
                          std::shared_ptr<ArrayPool<uint8_t>> pool, TCPConnection::DiconnectedHandler onDisconnected,
                          FrameHandle onFrame) {
  connection.SetOnDisconnected([life, onDisconnected = std::move(onDisconnected)](TCPConnection& ended) {
    Guarded(*life, [&] { onDisconnected(ended); });
  });
  Handle handle = [onFrame = std::move(onFrame)](const CallbackParam& frame) {
    onFrame(frame.endPoint, frame.channelId,
            std::span<const uint8_t>(frame.buffer.data(), static_cast<size_t>(frame.size)));
  };
  // Session frames are small and answered at once: no coalescing delay.
  connection.SetSocketOption(IPPROTO_TCP, TCP_NODELAY, true);
  connection.SetOnPoll(PollHandler(std::move(life), std::move(pool), std::move(handle)));
}

detail::UDPSocketCore::ReceiveHandler FrameDelivery::DatagramHandler(std::shared_ptr<SessionLifetime> life,
                                                                     DatagramHandle handle) {
  return [life = std::move(life), handle = std::move(handle)](const IPEndPoint& endPoint, std::vector<uint8_t> data,
                                                              int size) {
    Guarded(*life, [&] { handle(endPoint, std::span<const uint8_t>(data.data(), static_cast<size_t>(size))); });
  };
}

void FrameDelivery::Dispatch(IDataChannel& channel, ComNode* node, std::span<const uint8_t> payload,
                             const IDecrypter* decrypter) {
  BytePacker packer(payload);
  std::any value;
  std::string error;
  if (!channel.FromStream(packer, decrypter, value, error)) return;
  channel.Received(node, value);
}

}  // namespace lan
