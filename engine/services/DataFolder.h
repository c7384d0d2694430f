#pragma once
// The persistent-data folder: where the settings store and downloaded files
// ("config.json") live between runs. Chosen by the option `--data-dir`, or
// else the XDG data folder ($XDG_DATA_HOME, or ~/.local/share) with the
// application's folder name below it.
//
// File names are relative to the folder; texts are read and written as UTF-8
// bytes, unchanged. Main thread (blocking file calls).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFolder {
 public:
  // An empty path: no folder (every file operation fails with an error line).
  explicit DataFolder(std::filesystem::path path = {});

  // The folder for this run: the value of `--data-dir PATH` or
  // `--data-dir=PATH` among `args` when present, else
  // $XDG_DATA_HOME/`appFolderName`, else $HOME/.local/share/`appFolderName`.
  // `environment` looks a variable up (tests pass their own; nullopt = unset).
  static std::filesystem::path Resolve(const std::vector<std::string>& args, std::string_view appFolderName,
                                       const std::function<std::optional<std::string>(const char*)>& environment);
  static std::filesystem::path Resolve(const std::vector<std::string>& args, std::string_view appFolderName);

  const std::filesystem::path& Path() const { return _path; }

  // Creates the folder (and its parents) when missing. False when it cannot.
  bool Ensure() const;

  // `name` must be a relative path inside the folder (no "..", not absolute);
  // another name is misuse: an error line and a failed result.
  bool Exists(std::string_view name) const;
  // False when the file is missing or unreadable; `text` is then empty.
  bool ReadText(std::string_view name, std::string& text) const;
  // Replaces the file atomically (an interrupted write keeps the old file),
  // creating the folder when needed. False on failure, with a warning.
  bool WriteText(std::string_view name, std::string_view text) const;
  bool Delete(std::string_view name) const;

  // The full path of `name`, or nullopt (with an error line) when `name`
  // leaves the folder.
  std::optional<std::filesystem::path> PathOf(std::string_view name) const;

 private:
  std::filesystem::path _path;
};

}  // namespace engine
