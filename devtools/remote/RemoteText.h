#pragma once
// The text protocol between the phone and the developer's host tool: every
// message is type + "_" + data. These helpers split received texts, read the
// continuous-haptic data and write the touch data. All numbers are written
// and read culture-invariant (a dot for decimals), whatever the phone's
// settings, so both ends agree on them.
//
// Thread: any; no state.

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/TouchPhase.h"
#include "engine/math/Vector2.h"
#include "engine/services/HapticKind.h"

namespace vesk {

struct RemoteText {
  std::string type;
  // The second underscore-separated field only: the text between the first
  // and the second "_" (everything after the first one when there is no
  // second).
  std::string data;
};

// The type and data of `text`, or nullopt when it holds no "_".
std::optional<RemoteText> SplitRemoteText(std::string_view text);

// The data of a continuous haptic: intensity-sharpness-duration-kind.
struct ContinuousHapticData {
  float intensity = 0.0f;
  float sharpness = 0.0f;
  float durationSeconds = 0.0f;
  engine::HapticKind fallback = engine::HapticKind::None;
};

// Nullopt unless `data` has at least four "-"-separated fields whose first
// three are whole finite decimal numbers and whose fourth names a HapticKind;
// fields past the fourth are ignored.
std::optional<ContinuousHapticData> ParseContinuousHapticData(std::string_view data);

// "touchBegan-(x, y)" and the like, each number with one decimal; nullopt for
// a cancelled touch, which the host is not told of.
std::optional<std::string> FormatTouchData(engine::TouchPhase phase, const engine::Vector2& position);

// "<width>-<height>" in whole pixels.
std::string FormatScreenSizeData(int width, int height);

}  // namespace vesk
