#pragma once
// Base of the effect managers: one scene component per record kind, found
// by class through the game data's manager registry. A manager is only
// given records of its own kind; a null record does nothing.
//
// Thread: main thread only.

#include "engine/core/FieldList.h"
#include "feedback/FeedbackType.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class FeedbackData;

class FeedbackManager : public VeskBehavior {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { VeskBehavior::DeclareFields(f); }

  // The immediate part of the effect, on the asset's own record, during the
  // dispatch call.
  virtual void PreExecute(FeedbackData* /*data*/, FeedbackType /*feedbackType*/) {}
  // The same as Execute(data, FeedbackType::Collision).
  virtual void Execute(FeedbackData* data) { Execute(data, FeedbackType::Collision); }
  // Plays one record (a dispatch's copy, at the end of the dispatch's frame).
  virtual void Execute(FeedbackData* data, FeedbackType feedbackType) = 0;
};

}  // namespace vesk
