/*
 * Reads a named text file from one folder: the name is checked to stay inside, tried as an exact
 * file, then matched by stem among the files beside it, with a fresh disk search on each call.
 */
#include "engine/services/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"

namespace engine {

Resources::Resources(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::filesystem::path Resources::DefaultFolder() {
  // A variable set to an empty string counts as unset.
  if (const char* dir = std::getenv("VESK_RESOURCES_DIR"); dir && *dir) return dir;
  return std::filesystem::path(VESK_CONTENT_DIR) / "resources";
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
  const std::filesystem::path relative{std::string(name)};
  bool inside = !name.empty() && relative.is_relative();
  // Whole components are compared, so "a..b" passes while "a/../b" is refused.
  for (const auto& part : relative) {
    if (part == "..") inside = false;
  }
  if (!inside) {
    Log::Error("Resources: \"" + std::string(name) + "\" is not a resource name");
    return std::nullopt;
  }
  const std::filesystem::path exact = _folder / relative;
  std::error_code ec;
  std::filesystem::path found;
  if (std::filesystem::is_regular_file(exact, ec)) {
    found = exact;
  } else {
    std::vector<std::filesystem::path> candidates;
    for (const auto& entry : std::filesystem::directory_iterator(exact.parent_path(), ec)) {
      if (entry.is_regular_file(ec) && entry.path().stem() == relative.filename()) {
        candidates.push_back(entry.path());
      }
    }
    if (candidates.empty()) return std::nullopt;
    // Directory iteration has no fixed order; taking the smallest path makes config.json win over
    // config.txt on each run.
    found = *std::min_element(candidates.begin(), candidates.end());
  }
  std::string text;
  if (!AtomicFile::ReadAll(found, text)) return std::nullopt;
  return text;
}

}  // namespace engine
