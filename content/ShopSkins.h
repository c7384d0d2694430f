#pragma once
// The skins the shop sells: colours of the player's diver, as designer data
// (asset "shopSkins"). The first skin is the one every player owns; the
// shop lists them in this order on one page.
//
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace content {

class ShopSkins : public engine::Object {
 public:
  static constexpr const char* kAssetName = "shopSkins";

  struct Skin {
    std::string name;
    engine::Color color;

    static void DeclareFields(engine::FieldListBuilder& f) {
      f.Add("name", &Skin::name);
      f.Add("color", &Skin::color);
    }
  };

  std::vector<Skin> skins;

  static void DeclareFields(engine::FieldListBuilder& f) { f.Add("skins", &ShopSkins::skins); }

  // The loaded asset; null (with the loader's error line) when the asset
  // folder has none.
  static ShopSkins* Load();
  // The index of the skin the shop has stored as selected, given the key
  // prefix of the shop's one page ("Category:0, Page:0, Item:"); 0 (the
  // owned skin) when none is stored.
  int SelectedIndex() const;
};

}  // namespace content
