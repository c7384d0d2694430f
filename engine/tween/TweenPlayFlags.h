#pragma once
// The play state of a tween: one byte per flag, so that a frame tests the
// usual case (RunningStep) with one compare of the whole word.

#include <bit>
#include <cstdint>

namespace engine {

struct TweenPlayFlags {
  bool killed = false;
  bool isPlaying = true;
  bool isBackwards = false;
  bool started = false;     // start values captured, start callback fired
  bool playPending = true;  // the play callback fires at the next advance past the delay
  bool isComplete = false;
  bool ignoreTimeScale = false;
  bool autoKill = true;

  std::uint64_t Word() const { return std::bit_cast<std::uint64_t>(*this); }
  // Alive, playing forward, started, play callback fired, not complete: the
  // state in which a frame may take the in-loop step.
  bool RunningStep() const;
};
static_assert(sizeof(TweenPlayFlags) == sizeof(std::uint64_t));

namespace tween_flags_detail {
struct Bytes {
  unsigned char b[8];
};
// The bytes RunningStep reads (the first six) and their values then.
inline constexpr std::uint64_t kStepMask = std::bit_cast<std::uint64_t>(Bytes{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}});
inline constexpr std::uint64_t kStepWord = std::bit_cast<std::uint64_t>(Bytes{{0, 1, 0, 1, 0, 0, 0, 0}});
}  // namespace tween_flags_detail

inline bool TweenPlayFlags::RunningStep() const {
  return (Word() & tween_flags_detail::kStepMask) == tween_flags_detail::kStepWord;
}

}  // namespace engine
