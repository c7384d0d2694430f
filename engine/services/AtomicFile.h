#pragma once
// Replacing a file so that a reader (or the next run after a crash or a kill)
// sees either the old contents or the new ones, never a mix: the bytes go to
// a temporary file beside the target, which is flushed to the disk, renamed
// over the target, and then the folder itself is flushed so the rename
// survives a power loss. Every write has a temporary file of its own, made
// exclusively, so two writers of one target (two copies of the program) each
// rename a complete file and never write into each other's.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AtomicFile {
 public:
  // Writes `bytes` as the new contents of `path`. The folder must exist.
  // Returns false (and leaves the old file in place) when any step fails;
  // `error`, when given, receives the reason. Blocks on the disk: call it
  // where a frame may stall (a flush at most once a second, focus loss, quit).
  static bool Replace(const std::filesystem::path& path, std::string_view bytes,
                      std::string* error = nullptr);

  // Reads the whole file into `bytes`. False when it does not exist, is not
  // a regular file (a FIFO or a device is refused without waiting on it) or
  // cannot be read; `bytes` is then empty and `error`, when given, says why.
  static bool ReadAll(const std::filesystem::path& path, std::string& bytes, std::string* error = nullptr);

  // Moves a damaged `path` aside to "<path>.damaged", or "<path>.damaged-2"
  // and so on, never over an earlier copy. False when it cannot (`error`
  // says why); `aside` receives the new name on success.
  static bool SetAside(const std::filesystem::path& path, std::filesystem::path& aside, std::string& error);

  // Temporary files of Replace left beside `path` by a crash or a kill.
  // Readers ignore them; a sole writer may delete them.
  static std::vector<std::filesystem::path> LeftoverTemporaries(const std::filesystem::path& path);
};

}  // namespace engine
