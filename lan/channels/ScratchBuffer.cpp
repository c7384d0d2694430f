/*
 * Lends each thread its most recently returned array first, so repeated calls tend to reuse the
 * same memory.
 */
#include "lan/channels/ScratchBuffer.h"

#include <utility>

namespace lan {
namespace {

// A few arrays per thread: one channel call leases at most two at a time.
constexpr size_t kKeepCount = 4;

std::vector<std::vector<uint8_t>>& FreeList() {
  thread_local std::vector<std::vector<uint8_t>> free;
  return free;
}

}  // namespace

ScratchBuffer::ScratchBuffer() {
  auto& free = FreeList();
  if (!free.empty()) {
    _bytes = std::move(free.back());
    free.pop_back();
  }
}

std::span<uint8_t> ScratchBuffer::Window(size_t size, const void* partner) {
  constexpr size_t kPage = 4096;
  if (size < kPage || partner == nullptr) {
    _bytes.resize(size);
    return _bytes;
  }
  _bytes.resize(size + kPage);
  const uintptr_t start = reinterpret_cast<uintptr_t>(_bytes.data());
  const uintptr_t wanted = reinterpret_cast<uintptr_t>(partner) - kPage / 2;
  // With `partner` at page offset 256 and the array at 16, this gives 2288, so the window starts
  // at 2304, which is 256 + 2048. At most 4095, it fits the extra page.
  const size_t offset = static_cast<size_t>((wanted - start) % kPage);
  return std::span<uint8_t>(_bytes).subspan(offset, size);
}

ScratchBuffer::~ScratchBuffer() {
  auto& free = FreeList();
  // Capacity counts, not size, because a shrunken vector keeps its memory.
  if (_bytes.capacity() <= kKeepLimit && free.size() < kKeepCount) free.push_back(std::move(_bytes));
}

}  // namespace lan
