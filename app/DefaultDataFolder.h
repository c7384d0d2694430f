#pragma once
// Where a windowed game keeps its progress when no --data-dir is given: the
// user's data folder ($XDG_DATA_HOME, else ~/.local/share), in a folder of
// the game's own name. A relative $XDG_DATA_HOME does not count (the base
// directory rules ignore relative paths); without an absolute one and
// without $HOME there is no default.
//
// Thread: any (reads the environment).

#include <filesystem>
#include <optional>
#include <string_view>

namespace app {

class DefaultDataFolder {
 public:
  static constexpr std::string_view kFolderName = "vesk-dive";

  // The folder from the process's environment.
  static std::optional<std::filesystem::path> Find();
  // The same rule for given values (null: not set).
  static std::optional<std::filesystem::path> Find(const char* xdgDataHome, const char* home);
};

}  // namespace app
