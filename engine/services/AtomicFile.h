#pragma once
// Replacing a file so that a reader (or the next run after a crash or a kill)
// sees either the old contents or the new ones, never a mix: the bytes go to
// a temporary file beside the target, which is flushed to the disk, renamed
// over the target, and then the folder itself is flushed so the rename
// survives a power loss.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // Writes `bytes` as the new contents of `path`. The folder must exist.
  // Returns false (and leaves the old file in place) when any step fails;
  // `error`, when given, receives the reason. Blocks on the disk: call it
  // where a frame may stall (a flush at most once a second, focus loss, quit).
  static bool Replace(const std::filesystem::path& path, std::string_view bytes,
                      std::string* error = nullptr);

  // Reads the whole file into `bytes`. False when it does not exist or cannot
  // be read; `bytes` is then empty.
  static bool ReadAll(const std::filesystem::path& path, std::string& bytes);

  // The temporary file that Replace writes before the rename. A crash can
  // leave it behind; the next Replace overwrites it and readers ignore it.
  static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);
};

}  // namespace engine
