#include "lan/session/FrameDelivery.h"

#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <utility>

#include "lan/serializer/BytePacker.h"
#include "lan/session/CallbackParam.h"
#include "lan/session/FrameReader.h"
#include "lan/session/SessionFrame.h"
#include "lan/transport/Global.h"

namespace lan {

namespace {

// What the poll handler of one connection keeps: its reader, where the
// frames go, and the connection as seen on the first poll. Polls of one
// connection run one at a time on its executor; posted frames share it
// through the pointer they hold.
class ConnectionFrames : public std::enable_shared_from_this<ConnectionFrames> {
 public:
  ConnectionFrames(std::shared_ptr<SessionLifetime> life, std::shared_ptr<ArrayPool<uint8_t>> pool,
                   FrameDelivery::FrameHandle onFrame)
      : _life(std::move(life)),
        _pool(std::move(pool)),
        _onFrame(std::move(onFrame)),
        _deliver([this](int16_t channelId, std::span<const uint8_t> payload) { OnFrame(channelId, payload); }) {}
  ConnectionFrames(const ConnectionFrames&) = delete;
  ConnectionFrames& operator=(const ConnectionFrames&) = delete;

  // The reader's poll, started when awaited; everything it refers to lives
  // while the connection polls.
  asio::awaitable<bool> Poll(TCPConnection& connection, TCPConnection::NetworkStream& stream,
                             std::span<uint8_t> receiveBuffer, CancellationSource& cancel) {
    if (!_endPoint) {
      _endPoint = connection.EndPoint().Normalized();
      _connection = connection.weak_from_this();
    }
    return _reader.Poll(stream, receiveBuffer, cancel, _deliver);
  }

 private:
  // The reader has just seen the connection not cancelled.
  void OnFrame(int16_t channelId, std::span<const uint8_t> payload) {
    if (Global::UseSyncContextPost()) {
      if (auto context = Global::SyncContext()) {
        CallbackParam frame;
        frame.endPoint = *_endPoint;
        frame.channelId = channelId;
        frame.buffer = SessionFrame::Rent(*_pool, static_cast<int32_t>(payload.size()), frame.isRent);
        std::memcpy(frame.buffer.data(), payload.data(), payload.size());
        frame.size = static_cast<int32_t>(payload.size());
        context->Post([self = shared_from_this(), frame = std::move(frame)]() mutable { self->Posted(frame); });
        return;
      }
    }
    // No context: handled here, on the reading thread, from the reader's
    // buffer.
    FrameDelivery::Guarded(*_life, [&] { _onFrame(*_endPoint, channelId, payload); });
  }

  // On the context's thread.
  void Posted(CallbackParam& frame) {
    auto alive = _connection.lock();
    if (alive && !alive->CancelToken().IsCancellationRequested()) {
      FrameDelivery::Guarded(*_life, [&] {
        _onFrame(frame.endPoint, frame.channelId,
                 std::span<const uint8_t>(frame.buffer.data(), static_cast<size_t>(frame.size)));
      });
    }
    SessionFrame::Release(*_pool, std::move(frame.buffer), frame.isRent);
  }

  const std::shared_ptr<SessionLifetime> _life;
  const std::shared_ptr<ArrayPool<uint8_t>> _pool;
  const FrameDelivery::FrameHandle _onFrame;
  const FrameReader::Deliver _deliver;
  FrameReader _reader;
  // Set by the first poll, before any frame is posted.
  std::optional<IPEndPoint> _endPoint;
  std::weak_ptr<TCPConnection> _connection;
};

}  // namespace

void FrameDelivery::ToMain(std::function<void()> work) {
  if (Global::UseSyncContextPost()) {
    if (auto context = Global::SyncContext()) {
      context->Post(std::move(work));
      return;
    }
  }
  work();
}

TCPConnection::PollHandler FrameDelivery::PollHandler(std::shared_ptr<SessionLifetime> life,
                                                      std::shared_ptr<ArrayPool<uint8_t>> pool, FrameHandle onFrame) {
  // The handler is the connection's own, so is its reader.
  auto frames = std::make_shared<ConnectionFrames>(std::move(life), std::move(pool), std::move(onFrame));
  return [frames](TCPConnection& connection, TCPConnection::NetworkStream& stream, std::span<uint8_t> receiveBuffer,
                  BytePacker&, CancellationSource& cancel) -> asio::awaitable<bool> {
    // The connection holds this handler while it polls.
    return frames->Poll(connection, stream, receiveBuffer, cancel);
  };
}

void FrameDelivery::Attach(TCPConnection& connection, std::shared_ptr<SessionLifetime> life,
                          std::shared_ptr<ArrayPool<uint8_t>> pool, TCPConnection::DiconnectedHandler onDisconnected,
                          FrameHandle onFrame) {
  connection.SetOnDisconnected([life, onDisconnected = std::move(onDisconnected)](TCPConnection& ended) {
    Guarded(*life, [&] { onDisconnected(ended); });
  });
  // Session frames are small and answered at once: no coalescing delay.
  connection.SetSocketOption(IPPROTO_TCP, TCP_NODELAY, true);
  connection.SetOnPoll(PollHandler(std::move(life), std::move(pool), std::move(onFrame)));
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
  std::string error;
  channel.ReceiveFrom(packer, decrypter, node, error);
}

}  // namespace lan
