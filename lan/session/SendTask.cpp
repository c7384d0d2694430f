#include "lan/session/SendTask.h"

#include <utility>

#include "lan/session/SessionFrame.h"

namespace lan {

namespace {

using Promise = std::shared_ptr<std::promise<bool>>;

std::shared_ptr<FrameBuffer> Share(FrameBuffer frame) { return std::make_shared<FrameBuffer>(std::move(frame)); }

void Give(const SendTask::Pool& pool, FrameBuffer& frame) {
  if (!pool) return;
  SessionFrame::Release(*pool, std::move(frame.bytes), frame.isRent);
  frame.isRent = false;
}

std::future<bool> RunOne(SendTask::Step step) {
  std::vector<SendTask::Step> steps;
  steps.push_back(std::move(step));
  return SendTask::Chain(std::move(steps));
}

// One frame over one transport, the common case, in a single allocation
// besides the future's.
struct SingleSend {
  SingleSend(FrameBuffer sent, SendTask::Pool owner) : frame(std::move(sent)), pool(std::move(owner)) {}

  void Finish(std::error_code error) {
    Give(pool, frame);
    if (error)
      promise.set_exception(std::make_exception_ptr(std::system_error(error)));
    else
      promise.set_value(true);
  }

  FrameBuffer frame;
  SendTask::Pool pool;
  std::promise<bool> promise;
};

struct ChainState {
  std::vector<SendTask::Step> steps;
  std::function<void()> after;
  std::promise<bool> promise;
};

void RunFrom(const std::shared_ptr<ChainState>& state, size_t index) {
  if (index == state->steps.size()) {
    if (state->after) state->after();
    state->promise.set_value(true);
    return;
  }
  state->steps[index]([state, index](std::error_code error) {
    if (error) {
      if (state->after) state->after();
      state->promise.set_exception(std::make_exception_ptr(std::system_error(error)));
      return;
    }
    RunFrom(state, index + 1);
  });
}

}  // namespace

std::future<bool> SendTask::Ready(bool value) {
  std::promise<bool> promise;
  promise.set_value(value);
  return promise.get_future();
}

std::future<bool> SendTask::Failed(std::exception_ptr error) {
  std::promise<bool> promise;
  promise.set_exception(std::move(error));
  return promise.get_future();
}

SendTask::Step SendTask::TcpStep(std::shared_ptr<TCPConnection> connection, std::shared_ptr<FrameBuffer> frame,
                                 Pool pool) {
  return [connection = std::move(connection), frame = std::move(frame), pool = std::move(pool)](Done done) {
    const std::span<const uint8_t> bytes(frame->bytes);
    connection->Send(frame->size, bytes, [frame, pool, done = std::move(done)](std::error_code error) {
      Give(pool, *frame);
      done(error);
    });
  };
}

SendTask::Step SendTask::UdpStep(std::shared_ptr<UDPTerminal> socket, std::string ip, int port,
                                 std::shared_ptr<FrameBuffer> frame, Pool pool) {
  return [socket = std::move(socket), ip = std::move(ip), port, frame = std::move(frame),
          pool = std::move(pool)](Done done) {
    const std::span<const uint8_t> bytes(frame->bytes);
    socket->Send(ip, port, frame->size, bytes, [frame, pool, done = std::move(done)](std::error_code error) {
      Give(pool, *frame);
      done(error);
    });
  };
}

std::future<bool> SendTask::OverTcp(const std::shared_ptr<TCPConnection>& connection, FrameBuffer frame, Pool pool) {
  auto send = std::make_shared<SingleSend>(std::move(frame), std::move(pool));
  auto future = send->promise.get_future();
  const std::span<const uint8_t> bytes(send->frame.bytes);
  connection->Send(send->frame.size, bytes, [send](std::error_code error) { send->Finish(error); });
  return future;
}

std::future<bool> SendTask::OverUdp(const std::shared_ptr<UDPTerminal>& socket, const std::string& ip, int port,
                                    FrameBuffer frame, Pool pool) {
  auto send = std::make_shared<SingleSend>(std::move(frame), std::move(pool));
  auto future = send->promise.get_future();
  const std::span<const uint8_t> bytes(send->frame.bytes);
  socket->Send(ip, port, send->frame.size, bytes, [send](std::error_code error) { send->Finish(error); });
  return future;
}

std::future<bool> SendTask::OverUdp(const std::shared_ptr<UDPSender>& sender, const std::string& ip, FrameBuffer frame,
                                    Pool pool) {
  auto shared = Share(std::move(frame));
  return RunOne([sender, ip, shared, pool = std::move(pool)](Done done) {
    const std::span<const uint8_t> bytes(shared->bytes);
    sender->Send(ip, shared->size, bytes, [shared, pool, done = std::move(done)](std::error_code error) {
      Give(pool, *shared);
      done(error);
    });
  });
}

std::future<bool> SendTask::Chain(std::vector<Step> steps, std::function<void()> after) {
  auto state = std::make_shared<ChainState>();
  state->steps = std::move(steps);
  state->after = std::move(after);
  auto future = state->promise.get_future();
  RunFrom(state, 0);
  return future;
}

}  // namespace lan
