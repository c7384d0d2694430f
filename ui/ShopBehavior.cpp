/*
 * Drives the shop screen. Wake collects the categories, spawns the page markers and finds the
 * camera; afterwards changes of diamonds, page or category lead to UpdateButton, which derives the
 * price again and sets the button's state. A purchase charges the diamonds, then reveals the item
 * at once or after a highlight animation. The price, purchase and pop-in code all work on
 * `currentCategory`, and the last two on its `currentPage`. `_unlockAnimation` and `_animatedItem`
 * mark a reveal still due, which either the routine's end or OnDisable carries out.
 */
#include "ui/ShopBehavior.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "engine/services/Random.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/VeskExtensions.h"
#include "framework/VeskUtilities.h"
#include "game/GameData.h"
#include "ui/ScrollBehavior.h"
#include "ui/ShopCategory.h"
#include "ui/ShopItem.h"
#include "ui/ShopPage.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"

namespace vesk {

void ShopBehavior::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("randomizeItems", &ShopBehavior::randomizeItems);
  f.Add("lockFirstItem", &ShopBehavior::lockFirstItem);
  f.Add("unlockButton", &ShopBehavior::unlockButton);
  f.Add("priceText", &ShopBehavior::priceText);
  f.Add("buyDiamondsPopup", &ShopBehavior::buyDiamondsPopup);
  f.Add("selectionCount", &ShopBehavior::selectionCount);
  f.Add("selectionDelay", &ShopBehavior::selectionDelay);
  f.Add("categoriesParent", &ShopBehavior::categoriesParent);
  f.Add("pageMarkersParent", &ShopBehavior::pageMarkersParent);
  f.Add("pageMarker", &ShopBehavior::pageMarker);
  f.Add("renderTexture", &ShopBehavior::renderTexture);
}

engine::Camera* ShopBehavior::ShopCamera() const { return _shopCamera.Get(); }

void ShopBehavior::Wake() {
  VeskBehavior::Wake();
  if (engine::Button* button = unlockButton.Get()) button->onClick.Add([this] { UnlockItem(); }, this);
  if (GameData* data = gameData(); data != nullptr && data->diamondsOverallCount.Exists()) {
    data->diamondsOverallCount->BindListener(this, &ShopBehavior::UpdateButton);
  }
  // The categories come first: SpawnMarkers needs `currentCategory` and RandomizeItems walks
  // `categories`, and both are filled by SetupCategories.
  SetupCategories();
  SpawnMarkers();
  SetupCamera();
  if (randomizeItems) RandomizeItems();
}

void ShopBehavior::OnEnable() {
  if (engine::GameObject* texture = renderTexture.Get()) texture->SetActive(true);
  if (engine::Camera* camera = _shopCamera.Get()) camera->SetEnabled(true);
  UpdateButton();
  WaterfallAnim();
  OnCategoryChange.Invoke();
}

void ShopBehavior::OnDisable() {
  if (engine::GameObject* texture = renderTexture.Get()) texture->SetActive(false);
  if (engine::Camera* camera = _shopCamera.Get()) camera->SetEnabled(false);
  // Leaving the screen stops the animation's routine: the bought item, paid
  // and stored already, is revealed now, so the button is not held back.
  if (_unlockAnimation) {
    _unlockAnimation = false;
    if (ShopItem* item = _animatedItem.Get()) item->Unlock(true, false);
    _animatedItem = nullptr;
  }
}

void ShopBehavior::SetupCategories() {
  categories.clear();
  for (ShopCategory* category : GetGameObject().GetComponentsInChildren<ShopCategory>()) {
    categories.emplace_back(category);
  }
  float factor = VeskExtensions::RoundToCeiling(VeskUtilities::GetScreenRatioFactor(), 0.1f);
  // Without a camera the screen has no ratio: keep the authored spacing.
  if (!std::isfinite(factor) || factor <= 0.0f) factor = 1.0f;
  // The loop runs over a copy, so a change to `categories` during Init cannot invalidate it.
  const std::vector<engine::Handle<ShopCategory>> all = categories;
  for (const engine::Handle<ShopCategory>& handle : all) {
    ShopCategory* category = handle.Get();
    category->Init();
    // The spacing is scaled in place, so this must run once per layout: with a factor of 1.2 a
    // spacing of 10 becomes 12, and a second pass would make it 14.4.
    if (engine::HorizontalLayoutGroup* layout = category->horizontalLayout.Get()) layout->spacing *= factor;
  }
  currentCategory = categories.empty() ? nullptr : categories.front().Get();
  // Hiding waits until every category has been through Init. The first one found stays visible as
  // the current one.
  for (std::size_t i = 1; i < categories.size(); ++i) {
    if (ShopCategory* category = categories[i].Get()) category->GetGameObject().SetActive(false);
  }
}

void ShopBehavior::SpawnMarkers() {
  engine::RectTransform* parent = pageMarkersParent.Get();
  if (parent != nullptr) {
    const std::vector<engine::Transform*> children = parent->GetTransform().Children();
    for (engine::Transform* child : children) Destroy(&child->GetGameObject());
  }
  _pageMarkers.clear();
  ShopCategory* category = currentCategory.Get();
  if (category == nullptr) return;
  engine::GameObject* marker = pageMarker.Get();
  if (marker != nullptr && parent != nullptr) {
    for (std::size_t i = 0; i < category->pages.size(); ++i) {
      auto* copy = dynamic_cast<engine::GameObject*>(
          Instantiate(marker, engine::Vector3(0.0f, 0.0f, 0.0f), engine::Quaternion::identity, &parent->GetTransform()));
      // What gets switched on and off is the copy's first child, while the copy itself stays. The
      // marker object needs such a child: a copy without one adds no entry, and entry k of
      // `_pageMarkers` has to stand for page k.
      if (copy != nullptr && copy->GetTransform().ChildCount() > 0) {
        _pageMarkers.emplace_back(&copy->GetTransform().GetChild(0)->GetGameObject());
      }
    }
  }
  // Called even when no markers could be made, because it also refreshes the button for the
  // current category.
  OnActivePageChange(category, category->currentPage.Get());
}

void ShopBehavior::SetupCamera() {
  engine::GameObject* tagged = engine::GameObject::FindWithTag(ShopItem::kShopCameraTag);
  if (tagged == nullptr) return;
  _shopCamera = tagged->GetComponent<engine::Camera>();
  if (engine::Camera* camera = _shopCamera.Get()) camera->SetEnabled(false);
}

void ShopBehavior::RandomizeItems() {
  int number = 1;
  for (const engine::Handle<ShopCategory>& handle : categories) {
    ShopCategory* category = handle.Get();
    if (category == nullptr) continue;
    // Remembered before the shuffles, so `lockFirstItem` refers to the item that led the
    // category's list beforehand.
    ShopItem* first = category->items.empty() ? nullptr : category->items.front().Get();
    for (std::size_t p = 0; p < category->pages.size(); ++p) {
      ShopPage* page = category->pages[p].Get();
      if (page == nullptr || !page->randomizeItems) continue;
      // The number passed depends only on the page's and the category's place, not on the launch:
      // the third page of the first category gets 2 + 1 = 3.
      VeskExtensions::Shuffle(page->items, static_cast<std::int32_t>(p) + number);
      // Walks backwards because each call puts its item in front of the earlier ones. For A, B, C
      // the calls go C, B, A and leave the siblings as A, B, C. An empty list skips the loop.
      for (std::size_t i = page->items.size(); i-- > 0;) {
        if (ShopItem* item = page->items[i].Get()) item->GetTransform().SetAsFirstSibling();
      }
    }
    // Has to follow the shuffled placement, which would otherwise push this item back again. Only
    // the sibling order changes; the page's `items` list keeps its shuffled order.
    if (lockFirstItem && first != nullptr) first->GetTransform().SetAsFirstSibling();
    ++number;
  }
}

void ShopBehavior::UpdatePrice() {
  GameData* data = gameData();
  if (data == nullptr || !data->shopPrice.Exists()) return;
  // The base is the designer's price, not the stored one: the variable keeps
  // the last computed price across launches, and taking that as the base
  // would raise the price at every start.
  if (_initialPrice == 0) _initialPrice = data->shopPrice->_defaultValue;
  const ShopCategory* category = currentCategory.Get();
  const auto unlockedCount = static_cast<float>(category != nullptr ? category->unlockedItems.size() : 0);
  const float factor = data->shopPriceFactor.Exists() ? data->shopPriceFactor->value() : 1.0f;
  // The price grows with the number of items unlocked in the current category, so it differs
  // between categories. With a base of 100, a factor of 1.5 and 3 unlocked items, 337.5 rounds to
  // 338. With nothing unlocked the power is 1 and the price is the base.
  data->shopPrice->value(static_cast<int>(std::lround(std::pow(factor, unlockedCount) * static_cast<float>(_initialPrice))));
}

void ShopBehavior::UpdateButton() {
  engine::Button* button = unlockButton.Get();
  if (button == nullptr) return;
  // Must come before the price is read below, since the unlocked count or the category may have
  // changed since the last call.
  UpdatePrice();
  const GameData* data = gameData();
  const int price = data != nullptr && data->shopPrice.Exists() ? data->shopPrice->value() : 0;
  const int diamonds = data != nullptr && data->diamondsOverallCount.Exists() ? data->diamondsOverallCount->value() : 0;
  // Having exactly the price is enough. Without game data both numbers are 0 and the button is
  // enabled, but UnlockItem then returns without doing anything.
  button->SetInteractable(diamonds >= price && !_unlockAnimation);
  if (engine::TextLabel* text = priceText.Get()) text->SetText(std::to_string(price));

  const ShopCategory* category = currentCategory.Get();
  const bool hasLocked = category != nullptr && !category->lockedItems.empty();
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  engine::Transform& transform = button->GetTransform();
  const engine::Vector3 target = hasLocked ? engine::Vector3(1.0f, 1.0f, 1.0f) : engine::Vector3(0.0f, 0.0f, 0.0f);
  // The button shrinks to nothing once the category has no locked item left, and grows back when
  // one with locked items is shown. At the target scale no new tween is started; otherwise the
  // earlier one is killed first, so two tweens do not pull the scale in different directions.
  if (transform.LocalScale() != target) {
    tweens.KillTarget(&transform);
    engine::TransformTweens::Scale(tweens, transform, target, 0.3f).SetUpdate(true);
  }
}

// Goes to the first page that still has a locked item. A category with a scroller is moved through
// it, so the content travels to the page too; without one the page is set directly.
void ShopBehavior::SwitchPage() {
  ShopCategory* category = currentCategory.Get();
  if (category == nullptr) return;
  for (std::size_t i = 0; i < category->pages.size(); ++i) {
    const ShopPage* page = category->pages[i].Get();
    if (page == nullptr || page->lockedItems.empty()) continue;
    if (ScrollBehavior* scroller = category->scrollBehavior.Get()) {
      scroller->GoToIndex(static_cast<int>(i));
    } else {
      category->SetCurrentPage(static_cast<int>(i));
    }
    return;
  }
}

void ShopBehavior::UnlockItem() {
  GameData* data = gameData();
  if (data == nullptr || !data->diamondsOverallCount.Exists() || !data->shopPrice.Exists()) return;
  ShopCategory* category = currentCategory.Get();
  if (data->diamondsOverallCount->value() < data->shopPrice->value() || category == nullptr ||
      !category->currentPage.Exists() || category->lockedItems.empty()) {
    return;
  }
  if (category->currentPage->lockedItems.empty()) SwitchPage();
  // Read again because SwitchPage may have changed it. If the current page still has no locked
  // item, the purchase ends here, before anything is charged.
  ShopPage* page = category->currentPage.Get();
  if (page == nullptr || page->lockedItems.empty()) return;
  // The purchase is decided here: it is the page's first locked item. The random draws in
  // UnlockAnimation only choose which items light up on the way.
  const engine::Handle<ShopItem> bought = page->lockedItems.front();
  if (!bought.Exists()) return;
  data->diamondsOverallCount->value(data->diamondsOverallCount->value() - data->shopPrice->value());
  // With a single locked item left there is nothing to choose between, so it is revealed without
  // the animation.
  if (page->lockedItems.size() > 1) {
    StartRoutine(UnlockAnimation(bought));
    bought->Unlock(false, false);
  } else {
    bought->Unlock(true, false);
  }
  UpdatePrice();
  UpdateButton();
}

engine::Routine ShopBehavior::UnlockAnimation(engine::Handle<ShopItem> bought) {
  _unlockAnimation = true;
  _animatedItem = bought;
  if (engine::Button* button = unlockButton.Get()) button->SetInteractable(false);

  std::vector<engine::Handle<ShopItem>> draws;
  const ShopCategory* category = currentCategory.Get();
  const ShopPage* page = category != nullptr ? category->currentPage.Get() : nullptr;
  // All draws are made from this copy before the first wait, so later changes to the page's locked
  // list do not affect the sequence.
  const std::vector<engine::Handle<ShopItem>> candidates =
      page != nullptr ? page->lockedItems : std::vector<engine::Handle<ShopItem>>{};
  engine::Random& random = engine::Random::Current();
  int previous = -1;
  for (int k = 0; k < selectionCount && !candidates.empty(); ++k) {
    // Draws again until the item differs from the previous one, so that the highlight visibly
    // moves. The size check is needed because with a single candidate the repeat would never end.
    int drawn = random.Range(0, static_cast<int>(candidates.size()));
    while (drawn == previous && candidates.size() > 1) drawn = random.Range(0, static_cast<int>(candidates.size()));
    previous = drawn;
    draws.push_back(candidates[static_cast<std::size_t>(drawn)]);
  }

  const auto count = static_cast<float>(draws.size());
  for (std::size_t k = 0; k < draws.size(); ++k) {
    if (ShopItem* item = draws[k].Get()) item->HighlightOn();
    // Runs up to exactly 1: four draws give 0.25, 0.5, 0.75 and 1. The curve's value there
    // multiplies `selectionDelay`, so a value of 2 with a delay of 0.1 waits 0.2 seconds. A curve
    // without keys gives an even pace.
    const float progress = static_cast<float>(k + 1) / count;
    const float factor = selectionCurve.length() == 0 ? 1.0f : selectionCurve.Evaluate(progress);
    co_await engine::WaitForSecondsRealtime{factor * selectionDelay};
    if (ShopItem* item = draws[k].Get()) item->HighlightOff();
  }
  if (ShopItem* item = bought.Get()) item->HighlightOn();
  co_await engine::WaitForSecondsRealtime{selectionDelay};
  // Cleared before the reveal, so OnDisable no longer sees one as due, and before UpdateButton,
  // which keeps the button off while the flag is set.
  _unlockAnimation = false;
  _animatedItem = nullptr;
  if (ShopItem* item = bought.Get()) item->Unlock(true, false);
  UpdateButton();
}

void ShopBehavior::OnActivePageChange(ShopCategory* category, ShopPage* page) {
  // The markers belong to the current category, so a page change in another one must not touch
  // them.
  if (category == nullptr || category != currentCategory.Get()) return;
  const int index = category->IndexOfPage(page);
  // With three markers and index 1 only the middle one is on; an index outside the list turns them
  // all off.
  for (std::size_t k = 0; k < _pageMarkers.size(); ++k) {
    if (engine::GameObject* mark = _pageMarkers[k].Get()) mark->SetActive(static_cast<int>(k) == index);
  }
  UpdateButton();
}

void ShopBehavior::SwitchCategory(ShopCategory* category) {
  if (category == nullptr || category == currentCategory.Get()) return;
  // Set before the calls below: SpawnMarkers and WaterfallAnim read it, and OnActivePageChange
  // ignores a category that is not the current one.
  currentCategory = category;
  for (const engine::Handle<ShopCategory>& handle : categories) {
    if (ShopCategory* each = handle.Get()) each->GetGameObject().SetActive(each == category);
  }
  SpawnMarkers();
  OnActivePageChange(category, category->currentPage.Get());
  WaterfallAnim();
  if (engine::Button* button = unlockButton.Get()) {
    button->GetGameObject().SetActive(false);
    button->GetGameObject().SetActive(true);
  }
  OnCategoryChange.Invoke();
}

void ShopBehavior::WaterfallAnim() {
  const ShopCategory* category = currentCategory.Get();
  const ShopPage* page = category != nullptr ? category->currentPage.Get() : nullptr;
  if (page == nullptr) return;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  // Children come in sibling order, so the pop-in follows the arrangement left by RandomizeItems.
  const std::vector<engine::Transform*> children = page->GetTransform().Children();
  for (std::size_t k = 0; k < children.size(); ++k) {
    if (children[k]->GetComponent<ShopItem>() == nullptr) continue;
    engine::Transform& transform = *children[k];
    // Completing the running pop-in first: a from-zero tween starts from the
    // item's current scale, which a cut-short pop-in would leave small.
    tweens.KillTarget(&transform, true);
    // From makes zero the starting scale and the item's present scale the end. The delay counts
    // child positions, including children that are not items: the fourth child starts after 0.15
    // seconds even if one before it was skipped.
    engine::TransformTweens::Scale(tweens, transform, engine::Vector3(0.0f, 0.0f, 0.0f), 0.5f)
        .From()
        .SetEase(engine::EaseKind::OutElastic, 1.7f, -0.4f)
        .SetDelay(0.05f * static_cast<float>(k));
  }
}

}  // namespace vesk
