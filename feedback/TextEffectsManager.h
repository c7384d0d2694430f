#pragma once
// Shows floating texts on the master canvas: the label is made hidden
// during the dispatch, shown after the record's real-time delay, animated
// on scaled-time tweens (built texts only) and removed after its duration
// (plus the hide time) of real time by a routine on the shared host.
//
// Thread: main thread only.

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "feedback/FeedbackManager.h"

namespace vesk {

class TextEffectsData;

class TextEffectsManager : public FeedbackManager {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { FeedbackManager::DeclareFields(f); }

  using FeedbackManager::Execute;
  // Makes the hidden label and stores it in the record; a template without
  // a label leaves the record without one and removes the stray copy.
  void PreExecute(FeedbackData* data, FeedbackType feedbackType) override;
  void Execute(FeedbackData* data, FeedbackType feedbackType) override;

  // The label for this dispatch (recording its object in the record), or
  // null for a template without a label.
  engine::TextLabel* GetTextComponent(TextEffectsData& data, FeedbackType feedbackType);
  static void SetOffset(TextEffectsData& data);
  // The text routine; keeps its own copy of the record.
  static engine::Routine SpawnText(std::shared_ptr<TextEffectsData> data);
  static void SetAnimations(TextEffectsData& data);

 protected:
  void Wake() override;

  engine::Handle<engine::Canvas> _masterCanvas;
};

}  // namespace vesk
