#pragma once
// Opens the data folder of a run (--data-dir) and tells the player, on
// stderr, what became of their saved progress when it is not simply read:
// a folder that cannot be made, a damaged settings file (kept under a new
// name; a fresh store starts), a file that is not a regular file or cannot
// be read (left as it is), or a folder in use by another copy of the game
// (read, but this copy's progress stays in memory).
//
// Main thread; the current engine context's services.

#include <filesystem>

namespace app {

class DataFolderNotice {
 public:
  DataFolderNotice() = delete;

  static void Open(const std::filesystem::path& folder);
};

}  // namespace app
