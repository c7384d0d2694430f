/*
 * Decodes each received picture into one texture, made on first need and reused afterwards, and
 * puts that texture on the `screenStream` image.
 */
#include "devtools/remote/ScreenReceiver.h"

#include <string>

#include "devtools/remote/RemoteImageDecoder.h"
#include "engine/core/Log.h"

namespace vesk {

void ScreenReceiver::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("screenStream", &ScreenReceiver::screenStream);
}

void ScreenReceiver::Start() { Texture(); }

void ScreenReceiver::OnRemoved() {
  // The image may show another texture by now, so it is cleared only while it still points at this
  // one, before the texture is destroyed.
  if (engine::RawImage* image = screenStream.Get(); image != nullptr && image->GetTexture() == tex.Get())
    image->SetTexture(nullptr);
  engine::Object::Destroy(tex.Get());
}

engine::Texture2D& ScreenReceiver::Texture() {
  if (engine::Texture2D* texture = tex.Get()) return *texture;
  auto* texture = engine::Object::Create<engine::Texture2D>(2, 2, "ScreenStream");
  tex = engine::Handle<engine::Texture2D>(texture);
  return *texture;
}

bool ScreenReceiver::ReceiveImage(std::span<const uint8_t> bytes) {
  engine::Log::Info("ScreenReceiver: " + std::to_string(bytes.size()), this);
  engine::RawImage* image = screenStream.Get();
  // Checked before decoding: with no image to show it on, the picture is not decoded.
  if (image == nullptr) return false;
  std::string error;
  // Texture() makes the texture if needed, so a picture may arrive before Start has run.
  if (!RemoteImageDecoder::DecodeInto(bytes, Texture(), error)) {
    engine::Log::Warning("ScreenReceiver: picture dropped: " + error, this);
    return false;
  }
  image->SetTexture(tex.Get());
  return true;
}

void ScreenReceiver::ClearRawImage() {
  if (engine::RawImage* image = screenStream.Get()) image->SetTexture(nullptr);
}

}  // namespace vesk
