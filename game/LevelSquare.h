#pragma once
// One square of the zone's row of levels, with the parts the row marks. A
// plain record rebuilt from the layout's children; the square template
// provides every part but the gift, which is optional.

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/GreyscaleEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace vesk {

struct LevelSquare {
  static constexpr const char* kEnabledBackgroundName = "Enabled Background";
  static constexpr const char* kTickName = "Tick";
  static constexpr const char* kGiftName = "Gift";

  engine::Handle<engine::RectTransform> rectTransform;
  engine::Handle<engine::GameObject> sceneObject;
  // Direct children found by name.
  engine::Handle<engine::GameObject> enabledBackground;
  engine::Handle<engine::TextLabel> text;
  engine::Handle<engine::GameObject> tick;
  engine::Handle<engine::GameObject> gift;
  engine::Handle<engine::GreyscaleEffect> grayscale;

  static void DeclareFields(engine::FieldListBuilder& f) {
    f.Add("rectTransform", &LevelSquare::rectTransform);
    f.Add("sceneObject", &LevelSquare::sceneObject);
    f.Add("enabledBackground", &LevelSquare::enabledBackground);
    f.Add("text", &LevelSquare::text);
    f.Add("tick", &LevelSquare::tick);
    f.Add("gift", &LevelSquare::gift);
    f.Add("grayscale", &LevelSquare::grayscale);
  }
};

}  // namespace vesk
