#include "lan/session/FrameReader.h"

#include <cstring>
#include <system_error>
#include <utility>

#include <asio/buffer.hpp>
#include <asio/experimental/as_tuple.hpp>
#include <asio/use_awaitable.hpp>

#include "lan/session/SessionFrame.h"

namespace lan {

namespace {

int16_t LoadShort(const uint8_t* at) {
  return static_cast<int16_t>(static_cast<uint16_t>((at[0] << 8) | at[1]));
}

}  // namespace

asio::awaitable<int32_t> FrameReader::ReadAsync(TCPConnection::NetworkStream& stream, std::span<uint8_t> buffer,
                                                 int32_t size, CancellationSource& cancel) {
  using asio::experimental::as_tuple;
  int32_t done = 0;
  while (done < size) {
    if (cancel.IsCancellationRequested()) throw std::system_error(std::make_error_code(std::errc::operation_canceled));
    auto [error, read] = co_await stream.async_read_some(
        asio::buffer(buffer.data() + done, static_cast<size_t>(size - done)), as_tuple(asio::use_awaitable));
    if (error == asio::error::eof) co_return 0;
    if (error) throw std::system_error(error);
    if (read == 0) co_return 0;
    done += static_cast<int32_t>(read);
  }
  co_return size;
}

asio::awaitable<bool> FrameReader::Poll(TCPConnection& connection, TCPConnection::NetworkStream& stream,
                                         std::span<uint8_t> receiveBuffer, CancellationSource& cancel,
                                         std::shared_ptr<ArrayPool<uint8_t>> pool, Deliver deliver) {
  CallbackParam frame;
  try {
    if (receiveBuffer.size() < 2) co_return false;
    if (co_await ReadAsync(stream, receiveBuffer, 2, cancel) == 0) co_return false;
    const int16_t length = LoadShort(receiveBuffer.data());
    if (co_await ReadAsync(stream, receiveBuffer, 2, cancel) == 0) co_return false;
    frame.channelId = LoadShort(receiveBuffer.data());
    if (length < 1 || static_cast<size_t>(length) > receiveBuffer.size()) co_return false;
    if (co_await ReadAsync(stream, receiveBuffer, length, cancel) == 0) co_return false;
    frame.buffer = SessionFrame::Rent(*pool, length, frame.isRent);
    std::memcpy(frame.buffer.data(), receiveBuffer.data(), static_cast<size_t>(length));
    frame.size = length;
  } catch (...) {
    co_return false;
  }
  if (cancel.IsCancellationRequested()) {
    SessionFrame::Release(*pool, std::move(frame.buffer), frame.isRent);
    co_return false;
  }
  frame.endPoint = connection.EndPoint().Normalized();
  deliver(std::move(frame));
  co_return true;
}

}  // namespace lan
