#pragma once
// The abstract effect record. A FeedbackObject asset owns its records; each
// dispatch runs the pre-step on the asset's own records and plays a shallow
// copy (Clone) of every record at the end of the frame. Referenced objects
// (spawned particle systems and labels, templates, fonts) are shared between
// a record and its copies, never duplicated.
//
// Thread: main thread only.

#include <memory>
#include <string>

#include "engine/core/FieldList.h"
#include "feedback/FeedbackType.h"
#include "game/BaseGameData.h"

namespace vesk {

class FeedbackData {
 public:
  virtual ~FeedbackData() = default;

  // A record that is not enabled is copied but never stepped.
  bool enabled = true;

  // Designer data form of the record (see FeedbackObject).
  static void DeclareFields(engine::FieldListBuilder& f) { f.Add("enabled", &FeedbackData::enabled); }

  // The class name without "Data" and then without "Feedback"; an editor
  // label only.
  std::string myName() const;

  // Hand the record to the scene's manager of its kind; without one the
  // manager lookup logs its warning and nothing more happens.
  virtual void PreExecute(BaseGameData* gameData, FeedbackType feedbackType) = 0;
  virtual void Execute(BaseGameData* gameData, FeedbackType feedbackType) = 0;
  // A new record of the same concrete class with every field equal.
  virtual std::shared_ptr<FeedbackData> Clone() const = 0;

 protected:
  FeedbackData() = default;
  FeedbackData(const FeedbackData&) = default;
  FeedbackData& operator=(const FeedbackData&) = default;

  // The shared body of every concrete kind's two steps.
  template <class Manager>
  void PreExecuteOn(BaseGameData* gameData, FeedbackType feedbackType) {
    Manager* manager = nullptr;
    if (gameData != nullptr && gameData->TryGetManager(manager)) manager->PreExecute(this, feedbackType);
  }
  template <class Manager>
  void ExecuteOn(BaseGameData* gameData, FeedbackType feedbackType) {
    Manager* manager = nullptr;
    if (gameData != nullptr && gameData->TryGetManager(manager)) manager->Execute(this, feedbackType);
  }
};

}  // namespace vesk
