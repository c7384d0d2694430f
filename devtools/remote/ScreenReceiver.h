#pragma once
// Shows the pictures the developer's host tool streams: each received PNG or
// JPEG file replaces the texture shown on `screenStream`. A file that does
// not decode is logged and dropped; the last good picture stays.
//
// Thread: main thread only.

#include <cstdint>
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/rendering/Texture2D.h"
#include "engine/ui/RawImage.h"

namespace vesk {

class ScreenReceiver : public engine::Behaviour {
 public:
  engine::Handle<engine::RawImage> screenStream;
  // Owned: made 2 x 2 at start (or at the first picture), resized by each
  // decoded picture, destroyed with this component.
  engine::Handle<engine::Texture2D> tex;

  static void DeclareFields(engine::FieldListBuilder& f);

  // True when the picture was decoded and shown.
  bool ReceiveImage(std::span<const uint8_t> bytes);
  // Takes the texture off `screenStream`.
  void ClearRawImage();

 protected:
  void Start() override;
  void OnRemoved() override;

 private:
  engine::Texture2D& Texture();
};

}  // namespace vesk
