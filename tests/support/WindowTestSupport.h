#pragma once
// Helpers for tests that open a real window: a private X server per test
// process (Xvfb picks a free display and reports it once it accepts
// clients), the GL driver kept loaded so leak reports name its frames, and a
// PNG reader with the engine's screen orientation.
//
// Linking `window_test_support` also gives the process the leak-report
// suppressions for the GL driver and the X client library, which keep
// allocations for the life of the process.

#include <gtest/gtest.h>

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace testsupport {

// The Xvfb binary on PATH; empty when none is installed.
std::string FindXvfb();

// Keeps the GL driver loaded until the process ends; an unloaded module's
// frames show as unknown and cannot be told from ours.
void PinDriver();

// Starts Xvfb on a free display and points DISPLAY at it; stops it when
// destroyed. Start waits at most 20 s for the server.
class XServer {
 public:
  XServer() = default;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();
  bool Start(const std::string& binary);

 private:
  pid_t _pid = -1;
};

struct Pixel {
  int r, g, b;
};

class Png {
 public:
  bool Load(const std::string& path);
  // x right, y up from the bottom row, as the engine's screen points.
  Pixel At(int x, int y) const;
  Pixel At(const engine::Vector3& screen) const;
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;
};

// A colour channel in 0..1 as a byte.
int Byte(float channel);

::testing::AssertionResult Near(const Pixel& actual, const engine::Color& expected, int tolerance = 12);

}  // namespace testsupport
