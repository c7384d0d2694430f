#pragma once
// One entry of a dropdown's list: its text and an optional image.

#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/rendering/Sprite.h"

namespace engine {

struct DropdownOption {
  std::string text;
  Handle<Sprite> image;

  static void DeclareFields(FieldListBuilder& f) {
    f.Add("text", &DropdownOption::text);
    f.Add("image", &DropdownOption::image);
  }
};

}  // namespace engine
