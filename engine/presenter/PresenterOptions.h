#pragma once
// The presenter's command-line options: whether to open a window, and an
// optional screenshot taken after a number of frames.
//
//   --window              open a window (fails when no display exists)
//   --headless            never open a window
//   --screenshot FILE     write the back buffer to FILE (PNG) after the last frame
//   --frames N            frames to draw before the screenshot (default 1); with
//                         a screenshot the program ends after it
//
// Arguments the presenter does not know are left to the program.

#include <string>
#include <vector>

#include "engine/presenter/WindowMode.h"

namespace engine {

struct PresenterOptions {
  WindowMode windowMode = WindowMode::Auto;
  // Empty: no screenshot.
  std::string screenshotPath;
  // At least 1.
  int frames = 1;
  // Window size in pixels when a window opens.
  int width = 540;
  int height = 960;
  // The TrueType font text labels are drawn with.
  std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // Reads the options above from `args` (the program name excluded); the
  // arguments it does not know go to `rest`. False with `error` set for a
  // missing or invalid value, or both --window and --headless.
  static bool Parse(const std::vector<std::string>& args, PresenterOptions& options, std::vector<std::string>& rest,
                    std::string& error);
};

}  // namespace engine
