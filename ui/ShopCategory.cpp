/*
 * Keeps one tab's locked and unlocked lists, its selection and its current page in step with the
 * items and the shop. Init collects the pages and items, then runs each item's own Init, which
 * calls back into SetUnlockedItem and may replace currentShopItem. Later, ShopItem::Select reports
 * through SetSelectedItem and the scroller through SetCurrentPage, which passes the page on to the
 * shop. Init has to come first, since it fills the lists and finds the shop that the other methods
 * work on.
 */
#include "ui/ShopCategory.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "ui/ScrollBehavior.h"
#include "ui/ShopBehavior.h"
#include "ui/ShopItem.h"
#include "ui/ShopPage.h"

namespace vesk {

namespace {

template <class T>
std::vector<engine::Handle<T>> HandlesOf(const std::vector<T*>& objects) {
  return std::vector<engine::Handle<T>>(objects.begin(), objects.end());
}

bool Holds(const std::vector<engine::Handle<ShopItem>>& list, const ShopItem* item) {
  return std::any_of(list.begin(), list.end(), [item](const engine::Handle<ShopItem>& h) { return h.Get() == item; });
}

// Erasing keeps the order of the rest, so unlocking B out of A, B, C leaves A, C locked. A second
// call for the same item changes neither list.
void MoveToUnlocked(std::vector<engine::Handle<ShopItem>>& locked, std::vector<engine::Handle<ShopItem>>& unlocked,
                    ShopItem* item) {
  std::erase_if(locked, [item](const engine::Handle<ShopItem>& h) { return h.Get() == item; });
  if (!Holds(unlocked, item)) unlocked.emplace_back(item);
}

}  // namespace

void ShopCategory::DeclareFields(engine::FieldListBuilder& f) {
  engine::Behaviour::DeclareFields(f);
  f.Add("horizontalLayout", &ShopCategory::horizontalLayout);
  f.Add("scrollBehavior", &ShopCategory::scrollBehavior);
}

ShopBehavior* ShopCategory::Shop() const { return _shopBehavior.Get(); }

int ShopCategory::IndexOfPage(const ShopPage* page) const {
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // A cleared handle also yields null, so without the null test a null `page` would match it
    // instead of giving -1.
    if (page != nullptr && pages[i].Get() == page) return static_cast<int>(i);
  }
  return -1;
}

void ShopCategory::Init() {
  engine::GameObject& object = GetGameObject();
  horizontalLayout = GetComponent<engine::HorizontalLayoutGroup>();
  scrollBehavior = GetComponent<ScrollBehavior>();
  items = HandlesOf(object.GetComponentsInChildren<ShopItem>());
  lockedItems = items;
  unlockedItems.clear();
  currentShopItem = items.empty() ? nullptr : items.front().Get();
  _shopBehavior = object.GetComponentInParent<ShopBehavior>(true);
  pages = HandlesOf(object.GetComponentsInChildren<ShopPage>());
  if (ScrollBehavior* scroller = scrollBehavior.Get()) {
    scroller->OnItemIndexChange.Add([this](int index) { SetCurrentPage(index); }, this);
  }
  // The page lists must be filled before the items initialise: an item builds its storage key from
  // its index in page->items, and restoring its unlock moves it between these lists.
  for (const engine::Handle<ShopPage>& handle : pages) {
    ShopPage* page = handle.Get();
    page->items = HandlesOf(page->GetGameObject().GetComponentsInChildren<ShopItem>());
    page->lockedItems = page->items;
    page->unlockedItems.clear();
  }
  const std::vector<engine::Handle<ShopItem>> toInit = items;
  for (const engine::Handle<ShopItem>& item : toInit) {
    if (ShopItem* shopItem = item.Get()) shopItem->Init();
  }
  // Comes last, once the items have restored their unlocks and a stored selection may have
  // replaced the default first item. A locked item ignores Select.
  if (ShopItem* current = currentShopItem.Get()) current->Select();
}

void ShopCategory::OnEnable() {
  // A page that is already current survives disabling and enabling the tab. Before Init, `pages`
  // is empty and the search below finds nothing.
  if (currentPage.Exists()) return;
  const ShopItem* selected = currentShopItem.Get();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    ShopPage* page = pages[i].Get();
    if (page == nullptr || !Holds(page->items, selected)) continue;
    currentPage = page;
    if (ScrollBehavior* scroller = scrollBehavior.Get()) scroller->GoToIndex(static_cast<int>(i));
    if (ShopBehavior* shop = _shopBehavior.Get()) shop->OnActivePageChange(this, page);
    return;
  }
}

void ShopCategory::SetCurrentPage(int index) {
  if (index < 0 || index >= static_cast<int>(pages.size())) {
    engine::Log::Warning(kPageOutOfRangeText, this);
    return;
  }
  currentPage = pages[static_cast<std::size_t>(index)];
  if (ShopBehavior* shop = _shopBehavior.Get()) shop->OnActivePageChange(this, currentPage.Get());
}

void ShopCategory::SetSelectedItem(ShopItem* item) {
  if (currentShopItem.Get() == item) return;
  currentShopItem = item;
  const std::vector<engine::Handle<ShopItem>> all = items;
  for (const engine::Handle<ShopItem>& other : all) {
    if (ShopItem* shopItem = other.Get(); shopItem != nullptr && shopItem != item) shopItem->Deselect();
  }
}

void ShopCategory::SetUnlockedItem(ShopItem* item) {
  MoveToUnlocked(lockedItems, unlockedItems, item);
  for (const engine::Handle<ShopPage>& handle : pages) {
    ShopPage* page = handle.Get();
    if (page == nullptr || !Holds(page->items, item)) continue;
    MoveToUnlocked(page->lockedItems, page->unlockedItems, item);
    return;
  }
}

}  // namespace vesk
