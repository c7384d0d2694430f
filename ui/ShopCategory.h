#pragma once
// One tab of the skin shop: a horizontal scroller of pages, the category's
// items (every ShopItem below it, hierarchy order), the selected item and
// the current page. The scroller's item index is the current page.
//
// Thread: main thread only.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"

namespace engine {
class HorizontalLayoutGroup;
}

namespace vesk {

class ScrollBehavior;
class ShopBehavior;
class ShopItem;
class ShopPage;

class ShopCategory : public engine::Behaviour {
 public:
  static constexpr const char* kPageOutOfRangeText = "Index is out of page list limits!";

  engine::Handle<engine::HorizontalLayoutGroup> horizontalLayout;
  engine::Handle<ScrollBehavior> scrollBehavior;
  engine::Handle<ShopItem> currentShopItem;
  engine::Handle<ShopPage> currentPage;
  std::vector<engine::Handle<ShopPage>> pages;
  std::vector<engine::Handle<ShopItem>> items;
  // In authored (hierarchy) order.
  std::vector<engine::Handle<ShopItem>> lockedItems;
  std::vector<engine::Handle<ShopItem>> unlockedItems;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Gathers pages and items, initialises every item (which reads the stored
  // unlocks and selections) and selects the current item.
  void Init();
  // Bound to the scroller's item index; an index outside the pages logs
  // "Index is out of page list limits!" and changes nothing.
  void SetCurrentPage(int index);
  // Makes `item` the selected one and deselects every other item.
  void SetSelectedItem(ShopItem* item);
  // Moves `item` from the locked to the unlocked lists of the category and
  // of the first page that holds it.
  void SetUnlockedItem(ShopItem* item);

  ShopBehavior* Shop() const;
  // The index of `page` in `pages`, or -1.
  int IndexOfPage(const ShopPage* page) const;

 protected:
  // Without a current page, the page holding the selected item becomes
  // current and the scroller is sent to it.
  void OnEnable() override;

  engine::Handle<ShopBehavior> _shopBehavior;
};

}  // namespace vesk
