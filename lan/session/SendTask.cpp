#include "lan/session/SendTask.h"

#include <atomic>
#include <optional>
#include <span>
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

// A future that holds `error`'s outcome (true, or the error as a
// std::system_error) without a promise: setting a promise wakes its waiters
// with a system call whether there are any or not, where a deferred future
// costs that only if someone asks for the value.
std::future<bool> Known(std::error_code error) {
  if (error)
    return std::async(std::launch::deferred, [error]() -> bool { throw std::system_error(error); });
  return std::async(std::launch::deferred, [] { return true; });
}

// One frame over one transport, the common case. A send that completes before
// its call returns (the frame went out at once) hands back a future that is
// known already; one that completes later sets a promise.
class SingleSend {
 public:
  SingleSend(FrameBuffer sent, SendTask::Pool owner) : _frame(std::move(sent)), _pool(std::move(owner)) {}

  // Any thread, once.
  void Finish(std::error_code error) {
    Give(_pool, _frame);
    _error = error;
    if (_state.exchange(kFinished, std::memory_order_acq_rel) == kHandedOut) Settle(*_promise, error);
  }

  // Once, after the send was started.
  std::future<bool> Handout() {
    if (_state.load(std::memory_order_acquire) == kFinished) return Known(_error);
    _promise.emplace();
    auto future = _promise->get_future();
    // Finished meanwhile: it left the promise to this call.
    if (_state.exchange(kHandedOut, std::memory_order_acq_rel) == kFinished) Settle(*_promise, _error);
    return future;
  }

  FrameBuffer& Frame() { return _frame; }

 private:
  static void Settle(std::promise<bool>& promise, std::error_code error) {
    if (error)
      promise.set_exception(std::make_exception_ptr(std::system_error(error)));
    else
      promise.set_value(true);
  }

  static constexpr int kSending = 0;
  static constexpr int kHandedOut = 1;
  static constexpr int kFinished = 2;

  FrameBuffer _frame;
  SendTask::Pool _pool;
  std::error_code _error;  // written before _state turns kFinished
  std::optional<std::promise<bool>> _promise;  // written before _state turns kHandedOut
  std::atomic<int> _state{kSending};
};

// Starts one send of `frame` with `start(bytes, size, done)`. `done` is
// handed to the transport as it is, not as a Done: the transport keeps its
// own copy of a handler anyway, and a Done around it would be one more.
template <typename Start>
std::future<bool> SendOnce(FrameBuffer frame, SendTask::Pool pool, Start&& start) {
  auto send = std::make_shared<SingleSend>(std::move(frame), std::move(pool));
  FrameBuffer& sent = send->Frame();
  start(std::span<const uint8_t>(sent.bytes), sent.size, [send](std::error_code error) { send->Finish(error); });
  return send->Handout();
}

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
  return std::async(std::launch::deferred, [value] { return value; });
}

std::future<bool> SendTask::Failed(std::exception_ptr error) {
  return std::async(std::launch::deferred, [error]() -> bool { std::rethrow_exception(error); });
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
  return SendOnce(std::move(frame), std::move(pool), [&](std::span<const uint8_t> bytes, int32_t size, auto done) {
    connection->Send(size, bytes, std::move(done));
  });
}

std::future<bool> SendTask::OverUdp(const std::shared_ptr<UDPTerminal>& socket, const std::string& ip, int port,
                                    FrameBuffer frame, Pool pool) {
  return SendOnce(std::move(frame), std::move(pool), [&](std::span<const uint8_t> bytes, int32_t size, auto done) {
    socket->Send(ip, port, size, bytes, std::move(done));
  });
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
