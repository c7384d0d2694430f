/*
 * Builds up a sequence through a handle. Each editing call resolves the handle anew through
 * Editable and does nothing when that gives null, so chained calls still return the handle. Tweens
 * pass through Add, which nests the child with the manager before placing it; intervals and
 * callbacks go straight to the SequenceTween.
 */
#include "engine/tween/Sequence.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/SequenceTween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// A handle that resolves to nothing or to another kind of tween gives null silently; a started or
// nested sequence also logs a warning.
SequenceTween* Sequence::Editable() const {
  TweenBase* t = Resolve();
  if (t == nullptr || !t->IsSequence()) return nullptr;
  if (t->_flags.started || t->_parent != nullptr) {
    Log::Warning("A sequence cannot be changed once it has started or is nested");
    return nullptr;
  }
  return static_cast<SequenceTween*>(t);
}

bool Sequence::Add(float* at, const Tween& tween) {
  SequenceTween* sequence = Editable();
  TweenBase* child = tween.Resolve();
  if (sequence == nullptr || child == nullptr) return false;
  // Nesting comes first, so a child the manager refuses is never placed on the timeline.
  if (!_manager->Nest(*sequence, *child)) return false;
  if (at == nullptr) {
    sequence->Append(*child);
  } else {
    sequence->Insert(*at, *child);
  }
  return true;
}

Sequence& Sequence::Append(const Tween& tween) {
  Add(nullptr, tween);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (SequenceTween* sequence = Editable()) {
    // Join goes where the previous tween went, not at the end.
    float at = sequence->LastInsertTime();
    Add(&at, tween);
  }
  return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
  Add(&seconds, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceTween* sequence = Editable()) sequence->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (SequenceTween* sequence = Editable()) sequence->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action, TweenTarget owner) {
  if (SequenceTween* sequence = Editable()) {
    // The current duration is the end of the sequence, so the callback lands after what has been
    // added so far.
    sequence->InsertCallback(sequence->Duration(),
                             std::make_shared<const TweenCallback>(TweenCallback{std::move(action), std::move(owner)}));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> action, TweenTarget owner) {
  if (SequenceTween* sequence = Editable()) {
    sequence->InsertCallback(seconds,
                             std::make_shared<const TweenCallback>(TweenCallback{std::move(action), std::move(owner)}));
  }
  return *this;
}

std::vector<Tween> Sequence::Children() const {
  std::vector<Tween> result;
  TweenBase* t = Resolve();
  if (t == nullptr || !t->IsSequence()) return result;
  // Hands out handles instead of raw pointers, so callers resolve a child again on each use.
  for (TweenBase* child : static_cast<SequenceTween*>(t)->Children()) result.push_back(_manager->HandleOf(*child));
  return result;
}

}  // namespace engine
