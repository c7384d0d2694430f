#pragma once
// A graphic that draws a whole texture (or the part `uvRect` selects, in
// texture fractions), for images made at run time such as streamed
// pictures. Its preferred size is the texture's size in pixels.
//
// Thread: main thread only.

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Rect.h"
#include "engine/rendering/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"

namespace engine {

class RawImage final : public Graphic, public LayoutSource {
 public:
  // Not a declared field: rectangles have no field kind; code sets it.
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  // The texture, or null (none or destroyed).
  Texture* GetTexture() const { return _texture.Get(); }
  void SetTexture(Texture* texture) {
    if (_texture.Get() == texture) return;
    _texture = Handle<Texture>(texture);
    SetLayoutDirty();
  }

  float MinSize(int) const override { return 0.0f; }
  float PreferredSize(int axis) const override {
    const Texture* texture = GetTexture();
    if (texture == nullptr) return 0.0f;
    if (axis == 0) return static_cast<float>(texture->Width()) * uvRect.width;
    return static_cast<float>(texture->Height()) * uvRect.height;
  }
  float FlexibleSize(int) const override { return -1.0f; }

  static void DeclareFields(FieldListBuilder& f) {
    Graphic::DeclareFields(f);
    f.Add("texture", &RawImage::_texture);
  }

 private:
  Handle<Texture> _texture;
};

}  // namespace engine
