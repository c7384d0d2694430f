#pragma once
// A work array for a channel's intermediate encodings (the value's encoding,
// the ciphertext, the unpickled bytes), lent from a per-thread free list and
// given back on destruction, so that a steady stream of messages reuses the
// same memory instead of allocating (and touching fresh pages) every time.
//
// Threads: each thread has its own free list; a ScratchBuffer must be
// destroyed on the thread that made it. Leases nest.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lan {

class ScratchBuffer {
 public:
  // Arrays that grew past this are freed rather than kept.
  static constexpr size_t kKeepLimit = size_t{1} << 20;

  ScratchBuffer();
  ~ScratchBuffer();
  ScratchBuffer(const ScratchBuffer&) = delete;
  ScratchBuffer& operator=(const ScratchBuffer&) = delete;

  // Its size is whatever the last user left; callers resize it.
  std::vector<uint8_t>& Bytes() { return _bytes; }

  // `size` bytes of the array for a transform whose output goes to
  // `partner`. Large ones are placed half a page from `partner` modulo 4 KiB:
  // when a transform's output lies just ahead of its input within a page, the
  // processor takes its loads as waiting on its stores, and AES runs at
  // three quarters of its speed or less. Valid until the array is resized.
  std::span<uint8_t> Window(size_t size, const void* partner);

 private:
  std::vector<uint8_t> _bytes;
};

}  // namespace lan
