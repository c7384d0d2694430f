/*
 * Turns the argument list into presenter options in one pass, consuming a value after the flags
 * that take one and handing unknown arguments on in their order. The two window flags are only
 * noted in the loop and resolved at the end, so their order does not matter.
 */
#include "engine/presenter/PresenterOptions.h"

#include <charconv>

namespace engine {

bool PresenterOptions::Parse(const std::vector<std::string>& args, PresenterOptions& options,
                             std::vector<std::string>& rest, std::string& error) {
  bool window = false;
  bool headless = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--window") {
      window = true;
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--screenshot") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--screenshot needs a file name";
        return false;
      }
      options.screenshotPath = args[++i];
    } else if (arg == "--frames") {
      if (i + 1 >= args.size()) {
        error = "--frames needs a number";
        return false;
      }
      const std::string& text = args[++i];
      int frames = 0;
      const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), frames);
      // The whole text has to be consumed: "12x" stops at the x and fails, as do "0", "-3" and a
      // number too large for int.
      if (code != std::errc() || end != text.data() + text.size() || frames < 1) {
        error = "--frames needs a whole number of at least 1";
        return false;
      }
      options.frames = frames;
    } else {
      rest.push_back(arg);
    }
  }
  if (window && headless) {
    error = "--window and --headless exclude each other";
    return false;
  }
  options.windowMode = window ? WindowMode::Window : headless ? WindowMode::Headless : WindowMode::Auto;
  return true;
}

}  // namespace engine
