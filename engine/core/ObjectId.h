#pragma once
// Opaque identity of an engine object: a slot index and the slot's generation.
// A slot's generation changes when its object is freed, so an id kept past
// the object's end never resolves to a later object in the same slot.

#include <cstdint>
#include <functional>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;
  // 0 means "none": never assigned. Live slots start at generation 1.
  std::uint32_t generation = 0;

  bool IsNone() const { return generation == 0; }
  // One 64-bit value for modules that store ids as plain integers.
  std::uint64_t Packed() const { return (std::uint64_t{generation} << 32) | index; }
  static ObjectId FromPacked(std::uint64_t packed) {
    return ObjectId{static_cast<std::uint32_t>(packed & 0xffffffffu), static_cast<std::uint32_t>(packed >> 32)};
  }

  friend bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  std::size_t operator()(engine::ObjectId id) const noexcept { return std::hash<std::uint64_t>{}(id.Packed()); }
};
