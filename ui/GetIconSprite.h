#pragma once
// Gives its object's image the game data's application icon, when it wakes
// and in the editor's validation hook. While the game runs an image left
// without a sprite is disabled; in the editor it stays enabled.
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "framework/VeskBehavior.h"

namespace engine {
class Image;
}

namespace vesk {

class GetIconSprite : public VeskBehavior {
 public:
  void OnValidate() override;

 protected:
  void Wake() override;

  engine::Handle<engine::Image> _image;

 private:
  void Apply();
};

}  // namespace vesk
