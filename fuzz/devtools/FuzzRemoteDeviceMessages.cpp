// Feeds arbitrary bytes to what the remote-device client reads from the
// network: the first byte picks the text protocol (split and continuous-haptic
// data), the vibration receiver's handlers, or the picture decoder. Nothing
// may crash, and a refused picture must leave the texture as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "devtools/remote/RemoteImageDecoder.h"
#include "devtools/remote/RemoteText.h"
#include "devtools/remote/VibrationReceiver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/rendering/Texture2D.h"
#include "engine/services/Services.h"

namespace {

struct Scene {
  Scene() {
    engine::Log::SetConsoleEnabled(false);
    vibrations = engine::GameObject::Create("remote")->AddComponent<vesk::VibrationReceiver>();
    host->StepFrame(1.0 / 60.0);
    texture = engine::Object::Create<engine::Texture2D>(2, 2);
  }
  std::unique_ptr<engine::Engine> host = std::make_unique<engine::Engine>();
  vesk::VibrationReceiver* vibrations = nullptr;
  engine::Texture2D* texture = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scene scene;
  if (size == 0) return 0;
  const std::span<const uint8_t> rest(data + 1, size - 1);
  const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
  switch (data[0] % 3) {
    case 0:
      if (auto split = vesk::SplitRemoteText(text)) {
        if (split->data.find('_') != std::string::npos || split->type.find('_') != std::string::npos) std::abort();
      }
      (void)vesk::ParseContinuousHapticData(text);
      break;
    case 1:
      scene.vibrations->ReceiveHapticData(text);
      scene.vibrations->ReceiveContinuousHapticData(text);
      engine::Services::Current().HapticsOutput().ClearCalls();
      break;
    default: {
      const int width = scene.texture->Width();
      const int version = scene.texture->Version();
      std::string error;
      if (!vesk::RemoteImageDecoder::DecodeInto(rest, *scene.texture, error) &&
          (scene.texture->Width() != width || scene.texture->Version() != version))
        std::abort();
      break;
    }
  }
  return 0;
}
