#include "lan/session/FrameReader.h"

#include <algorithm>
#include <cstring>

#include <asio/buffer.hpp>
#include <asio/experimental/as_tuple.hpp>
#include <asio/use_awaitable.hpp>

namespace lan {

namespace {

constexpr size_t kHeaderBytes = 4;  // int16 length, int16 channel id

int16_t LoadShort(const uint8_t* at) {
  return static_cast<int16_t>(static_cast<uint16_t>((at[0] << 8) | at[1]));
}

}  // namespace

asio::awaitable<bool> FrameReader::Poll(TCPConnection::NetworkStream& stream, std::span<uint8_t> receiveBuffer,
                                         CancellationSource& cancel, const Deliver& deliver) {
  using asio::experimental::as_tuple;
  if (receiveBuffer.size() < 2) co_return false;
  // Room for the largest frame this side accepts, header included.
  const size_t capacity = std::max(kMinimumReadBytes, receiveBuffer.size() + kHeaderBytes);
  if (_buffer.size() < capacity) _buffer.resize(capacity);
  for (;;) {
    bool delivered = false;
    while (_end - _begin >= kHeaderBytes) {
      const uint8_t* at = _buffer.data() + _begin;
      const int16_t length = LoadShort(at);
      if (length < 1 || static_cast<size_t>(length) > receiveBuffer.size()) co_return false;
      if (_end - _begin < kHeaderBytes + static_cast<size_t>(length)) break;
      if (cancel.IsCancellationRequested()) co_return false;
      _begin += kHeaderBytes + static_cast<size_t>(length);
      // The handler can't reach this reader: the bytes stay put meanwhile.
      deliver(LoadShort(at + 2), std::span<const uint8_t>(at + kHeaderBytes, static_cast<size_t>(length)));
      delivered = true;
    }
    // Back to the loop between reads, so that a new handler or a disconnect
    // is seen.
    if (delivered) co_return true;
    if (_begin > 0) {
      std::memmove(_buffer.data(), _buffer.data() + _begin, _end - _begin);
      _end -= _begin;
      _begin = 0;
    }
    if (cancel.IsCancellationRequested()) co_return false;
    auto [error, read] = co_await TCPConnection::ReadSome(
        stream, asio::buffer(_buffer.data() + _end, _buffer.size() - _end), as_tuple(asio::use_awaitable));
    if (error || read == 0) co_return false;
    _end += read;
  }
}

}  // namespace lan
