#pragma once
// One page of a shop category: its items (direct children, hierarchy order;
// the list the shuffle reorders) and which of them are still locked or
// unlocked. The lists are filled by the category's Init.
//
// Thread: main thread only.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"

namespace vesk {

class ShopItem;

class ShopPage : public engine::Behaviour {
 public:
  bool randomizeItems = true;
  std::vector<engine::Handle<ShopItem>> items;
  // In authored (hierarchy) order, whatever the shuffle did.
  std::vector<engine::Handle<ShopItem>> lockedItems;
  std::vector<engine::Handle<ShopItem>> unlockedItems;

  static void DeclareFields(engine::FieldListBuilder& f) {
    engine::Behaviour::DeclareFields(f);
    f.Add("randomizeItems", &ShopPage::randomizeItems);
  }
};

}  // namespace vesk
