/*
 * Points the current engine context's services at a data folder, then looks at the settings store
 * that results and prints at most one line to stderr. Nothing is returned, so the caller goes on
 * in the same way whatever the outcome.
 */
#include "app/DataFolderNotice.h"

#include <cstdio>
#include <string>

#include "engine/services/Services.h"

namespace app {

void DataFolderNotice::Open(const std::filesystem::path& folder) {
  engine::Services& services = engine::Services::Current();
  services.OpenDataFolder(folder);
  const engine::SettingsStore& store = services.Settings();
  const std::string file = store.FilePath().string();
  using Result = engine::SettingsStore::LoadResult;
  // Tested before the load result: without a file path the messages below would have no file to
  // name, so this case names the folder and returns.
  if (store.FilePath().empty()) {
    std::fprintf(stderr, "vesk-dive: the data folder '%s' cannot be used; progress stays in memory\n",
                 folder.string().c_str());
    return;
  }
  switch (store.LastLoad()) {
    case Result::Read:
      break;
    case Result::SetAside:
      std::fprintf(stderr,
                   "vesk-dive: the saved progress '%s' was damaged; it is kept as '%s' and the game starts with "
                   "fresh progress\n",
                   file.c_str(), store.DamagedCopy().string().c_str());
      break;
    case Result::InUse:
      std::fprintf(stderr,
                   "vesk-dive: the data folder '%s' is in use by another copy of the game; its progress is read, "
                   "but what this copy plays stays in memory\n",
                   folder.string().c_str());
      break;
    case Result::Refused:
      std::fprintf(stderr,
                   "vesk-dive: the saved progress '%s' is not a regular file or cannot be read; it is left as it "
                   "is and progress stays in memory\n",
                   file.c_str());
      break;
  }
}

}  // namespace app
