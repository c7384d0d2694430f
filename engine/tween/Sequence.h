#pragma once
// A handle to a sequence: a Tween that also builds its timeline. Tweens are
// added before the sequence starts and before they start themselves, with
// their delay and loops already set (the timeline is laid out as they are
// added); each belongs to at most one sequence and is then reachable only
// through it.
// Main thread only.

#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceTween;

class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the current end of the timeline.
  Sequence& Append(const Tween& tween);
  // At the time where the previously added tween was placed.
  Sequence& Join(const Tween& tween);
  // At `seconds` from the start.
  Sequence& Insert(float seconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  // Moves everything placed so far later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> action, TweenTarget owner = {});
  Sequence& InsertCallback(float seconds, std::function<void()> action, TweenTarget owner = {});

  // The nested tweens, in the order they were added.
  std::vector<Tween> Children() const;

 private:
  Sequence(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
      : Tween(manager, slot, generation) {}
  SequenceTween* Editable() const;
  bool Add(float* at, const Tween& tween);

  friend class TweenManager;
};

}  // namespace engine
