/*
 * Picks the data folder from XDG_DATA_HOME, then HOME, passing over a value that is null, empty or
 * relative. With XDG_DATA_HOME "data" and HOME "/home/user" the result is
 * /home/user/.local/share/vesk-dive.
 */
#include "app/DefaultDataFolder.h"

#include <cstdlib>
#include <string>

namespace app {

std::optional<std::filesystem::path> DefaultDataFolder::Find() {
  return Find(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::optional<std::filesystem::path> DefaultDataFolder::Find(const char* xdgDataHome, const char* home) {
  const std::string folder(kFolderName);
  if (xdgDataHome != nullptr && *xdgDataHome != '\0') {
    const std::filesystem::path base(xdgDataHome);
    if (base.is_absolute()) return base / folder;
  }
  if (home != nullptr && *home != '\0') {
    const std::filesystem::path base(home);
    if (base.is_absolute()) return base / ".local" / "share" / folder;
  }
  return std::nullopt;
}

}  // namespace app
