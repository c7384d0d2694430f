#pragma once
// A set of the 32 object layers, bit n for layer n: the value a layer-mask
// variable holds. A distinct type, so that a mask never passes for an integer
// where a value carries its kind (VeskDataAsset::SetValue); designer data
// writes it as its integer.

#include <cstdint>

namespace vesk {

enum class LayerMask : std::uint32_t {};

constexpr std::uint32_t MaskBits(LayerMask mask) { return static_cast<std::uint32_t>(mask); }
constexpr LayerMask MaskFromBits(std::uint32_t bits) { return static_cast<LayerMask>(bits); }

}  // namespace vesk
