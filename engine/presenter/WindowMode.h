#pragma once
// Whether the program shows a window: when a display exists (Auto), always
// (Window: failing without a display), or never (Headless).

namespace engine {

enum class WindowMode { Auto, Window, Headless };

}  // namespace engine
