/*
 * Picks the folder for persistent data and does file work below it. Resolve only computes a path
 * and creates nothing; Ensure or the first WriteText makes the folder. Each file operation passes
 * its name through PathOf first, so the rule that names stay inside the folder is kept in one
 * place, and a refused name ends as a failed result after an error line.
 */
#include "engine/services/DataFolder.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"

namespace engine {

DataFolder::DataFolder(std::filesystem::path path) : _path(std::move(path)) {}

std::filesystem::path DataFolder::Resolve(
    const std::vector<std::string>& args, std::string_view appFolderName,
    const std::function<std::optional<std::string>(const char*)>& environment) {
  constexpr std::string_view kOption = "--data-dir";
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // As the last argument the option has no value and is passed over; otherwise the first
    // occurrence wins.
    if (arg == kOption && i + 1 < args.size()) return args[i + 1];
    if (arg.size() > kOption.size() && arg.substr(0, kOption.size()) == kOption && arg[kOption.size()] == '=') {
      // A bare "--data-dir=" gives an empty path, which Ensure and PathOf take as no folder.
      return std::string(arg.substr(kOption.size() + 1));
    }
  }
  // The XDG rules: a relative XDG_DATA_HOME is invalid and ignored.
  if (auto xdg = environment("XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
    return std::filesystem::path(*xdg) / appFolderName;
  }
  // An empty HOME counts as unset, which leaves the system's temporary directory as the last
  // resort.
  if (auto home = environment("HOME"); home && !home->empty()) {
    return std::filesystem::path(*home) / ".local" / "share" / appFolderName;
  }
  return std::filesystem::temp_directory_path() / appFolderName;
}

std::filesystem::path DataFolder::Resolve(const std::vector<std::string>& args, std::string_view appFolderName) {
  return Resolve(args, appFolderName, [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
  });
}

bool DataFolder::Ensure() const {
  if (_path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(_path, ec);
  // create_directories returns false for a folder that already exists, so the answer comes from a
  // separate check, which also rejects a plain file at that path.
  return std::filesystem::is_directory(_path, ec);
}

std::optional<std::filesystem::path> DataFolder::PathOf(std::string_view name) const {
  if (_path.empty()) {
    Log::Error("DataFolder: no persistent-data folder is set");
    return std::nullopt;
  }
  const std::filesystem::path relative{std::string(name)};
  bool inside = !name.empty() && relative.is_relative();
  // Tested part by part: "a/../b" is refused although it would end up inside, while "a..b" is an
  // ordinary name.
  for (const auto& part : relative) {
    if (part == "..") inside = false;
  }
  if (!inside) {
    Log::Error("DataFolder: \"" + std::string(name) + "\" is not a file name inside the data folder");
    return std::nullopt;
  }
  return _path / relative;
}

bool DataFolder::Exists(std::string_view name) const {
  auto path = PathOf(name);
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

bool DataFolder::ReadText(std::string_view name, std::string& text) const {
  // Cleared before the name is checked, so a refused name also leaves the text empty.
  text.clear();
  auto path = PathOf(name);
  return path && AtomicFile::ReadAll(*path, text);
}

bool DataFolder::WriteText(std::string_view name, std::string_view text) const {
  auto path = PathOf(name);
  if (!path) return false;
  std::error_code ec;
  // Uses the file's own parent, so "saves/a.json" gets its subfolder too. The error code is
  // dropped here because the outcome is judged by Replace below.
  std::filesystem::create_directories(path->parent_path(), ec);
  std::string error;
  if (!AtomicFile::Replace(*path, text, &error)) {
    Log::Warning("DataFolder: cannot write " + path->string() + ": " + error);
    return false;
  }
  return true;
}

bool DataFolder::Delete(std::string_view name) const {
  auto path = PathOf(name);
  std::error_code ec;
  // remove gives false for a file that does not exist, so deleting a missing file counts as a
  // failure.
  return path && std::filesystem::remove(*path, ec);
}

}  // namespace engine
