/*
 * Supports tests that draw into a real window and compare its pixels. FindXvfb yields the path
 * that XServer::Start launches; Start then sets DISPLAY, so it has to run before a window is
 * opened. Screenshots go through Png::Load, and Png::At picks pixels that Near compares with an
 * engine colour converted by Byte.
 */
#include "WindowTestSupport.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

// The GL driver and the X client library keep allocations for the life of
// the process; they are not ours to free. The driver modules are pinned (see
// PinDriver) so their frames keep their names when the report is made.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX\nleak:libGL.so\nleak:libglapi\nleak:libX11\nleak:libxcb\nleak:libSDL2\nleak:swrast_dri\n"
         "leak:libLLVM\nleak:libdbus\nleak:libstdc++\n";
}

namespace testsupport {

std::string FindXvfb() {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t begin = 0;
  // The bound includes the size so that the last entry is handled like the others: for "/a:/b",
  // begin goes 0, 3 and then 6, which ends the loop.
  while (begin <= dirs.size()) {
    std::size_t end = dirs.find(':', begin);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(begin, end - begin) + "/Xvfb";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    begin = end + 1;
  }
  return {};
}

void PinDriver() {
  for (const char* module : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1"}) {
    // The result is ignored, so a machine without one of these modules carries on.
    dlopen(module, RTLD_LAZY | RTLD_NODELETE);
  }
}

bool XServer::Start(const std::string& binary) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  _pid = fork();
  if (_pid == 0) {
    // The child keeps only the write end, which stays open across exec and is passed to the server
    // by number.
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execl(binary.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
          static_cast<char*>(nullptr));
    // Reached only when exec fails; _exit leaves without running the exit handlers copied from the
    // test process.
    _exit(127);
  }
  // With the parent's copy of the write end closed, a server that dies gives end of file at once
  // instead of a full timeout.
  close(fds[1]);
  if (_pid < 0) {
    close(fds[0]);
    return false;
  }
  std::string number;
  pollfd wait{fds[0], POLLIN, 0};
  // Collects digits up to the newline, so "99\n" gives "99". Timeout, end of file and read errors
  // also end the loop, and an empty number then means failure.
  while (poll(&wait, 1, 20000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) return false;
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

XServer::~XServer() {
  // The guard matters because kill with -1 would signal every process it may reach. Waiting
  // afterwards reaps the child.
  if (_pid > 0) {
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
  }
}

bool Png::Load(const std::string& path) {
  int channels = 0;
  // The 4 forces RGBA whatever the file holds, which the fixed stride of four bytes relies on.
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (data == nullptr) return false;
  pixels.assign(data, data + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(data);
  return true;
}

Pixel Png::At(int x, int y) const {
  // Rows are stored from the top, so y is flipped: with height 480, y 0 reads row 479. Coordinates
  // must lie inside the image, as nothing checks them here.
  const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

Pixel Png::At(const engine::Vector3& screen) const {
  return At(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
}

int Byte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

::testing::AssertionResult Near(const Pixel& actual, const engine::Color& expected, int tolerance) {
  const int e[3] = {Byte(expected.r), Byte(expected.g), Byte(expected.b)};
  const int a[3] = {actual.r, actual.g, actual.b};
  for (int i = 0; i < 3; ++i) {
    if (std::abs(a[i] - e[i]) > tolerance) {
      return ::testing::AssertionFailure() << "pixel (" << a[0] << ", " << a[1] << ", " << a[2] << ") is not near ("
                                           << e[0] << ", " << e[1] << ", " << e[2] << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
