#pragma once
// The designer asset listing the FeedbackObject assets that can serve the
// FeedbackType members (one per member name). The game data's `feedbacks`.
//
// Thread: main thread only.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "feedback/FeedbackObject.h"

namespace vesk {

class FeedbacksList : public engine::Object {
 public:
  explicit FeedbacksList(std::string name = {}) : engine::Object(std::move(name)) {}

  // Not read at run time.
  std::string hash;
  // Empty entries and gone assets are skipped.
  std::vector<engine::Handle<FeedbackObject>> objects;

  static void DeclareFields(engine::FieldListBuilder& f) {
    f.Add("hash", &FeedbacksList::hash);
    f.Add("objects", &FeedbacksList::objects);
  }
};

}  // namespace vesk
