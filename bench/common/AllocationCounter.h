#pragma once
// Counts every heap allocation a program makes, by replacing the global
// operator new in all its forms (and the matching deletes). Bench programs
// and the tests that count allocations use it. Include it in exactly one source
// file of a program, and only in programs that report allocations: the
// replacements are definitions, and every allocation of the program then
// pays for the count.
//
// Threads: the count is one atomic, read and bumped with relaxed order; read
// it around the measured code on the thread that runs it.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {

class AllocationCounter {
 public:
  // Allocations since the program started.
  static long long Count() { return _count.load(std::memory_order_relaxed); }
  static void Add() { _count.fetch_add(1, std::memory_order_relaxed); }

 private:
  static inline std::atomic<long long> _count{0};
};

}  // namespace bench

void* operator new(std::size_t size) {
  bench::AllocationCounter::Add();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The library's temporary buffers (stable sorts, say) come from the nothrow
// forms: counted too, and released by the deletes below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  bench::AllocationCounter::Add();
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  bench::AllocationCounter::Add();
  const std::size_t align = static_cast<std::size_t>(alignment);
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
// The replaced operator new takes its memory from malloc, so free is the
// matching release; the compiler cannot see that through the replacement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop
