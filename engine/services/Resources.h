#pragma once
// Built-in text resources: files shipped in the game's `content/resources/`
// folder, looked up by name without extension ("config" finds config.json or
// config.txt). Read-only; main thread (blocking file calls).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  // `folder` holds the resource files.
  explicit Resources(std::filesystem::path folder);

  // The shipped folder: $VESK_RESOURCES_DIR when set, else the source tree's
  // content/resources (fixed when the engine was built).
  static std::filesystem::path DefaultFolder();

  // The text of the resource `name`: the file named exactly `name`, or else
  // the first file, in name order, whose name without its last extension is
  // `name`. Names may contain "/" for subfolders but never leave the folder.
  // nullopt when there is none or it cannot be read.
  std::optional<std::string> LoadText(std::string_view name) const;

  const std::filesystem::path& Folder() const { return _folder; }

 private:
  std::filesystem::path _folder;
};

}  // namespace engine
