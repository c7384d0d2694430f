#pragma once
// Shows prefix + the level number + suffix on its object's label: at wake,
// then at every level start (OnLevelStart) or at every assignment of the
// level number (Always).
//
// Thread: main thread only.

#include <string>

#include "engine/core/Handle.h"
#include "framework/VeskBehavior.h"

namespace engine {
class TextLabel;
}

namespace vesk {

class LevelNumberText : public VeskBehavior {
 public:
  enum class UpdateType : int { Always = 0, OnLevelStart = 1 };

  UpdateType updateType = UpdateType::OnLevelStart;
  std::string prefix = "Level ";
  std::string suffix;

  static void DeclareFields(engine::FieldListBuilder& f);

  void RefreshText();

 protected:
  void Wake() override;

  engine::Handle<engine::TextLabel> _text;
};

}  // namespace vesk
