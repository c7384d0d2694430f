#include "content/ShopSkins.h"

#include "engine/services/SettingsStore.h"
#include "variables/VeskAssets.h"

namespace content {

ShopSkins* ShopSkins::Load() { return vesk::VeskAssets::Load<ShopSkins>(kAssetName); }

int ShopSkins::SelectedIndex() const {
  // The shop stores each item's choice under its category, page and item
  // indices; the skins are the items of category 0, page 0, in list order.
  const engine::SettingsStore& store = engine::SettingsStore::Current();
  for (std::size_t i = 0; i < skins.size(); ++i) {
    const std::string key = "Category:0, Page:0, Item:" + std::to_string(i);
    if (store.HasKey(key + "_Unlocked") && store.GetInt(key + "_Selected") == 1) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace content
