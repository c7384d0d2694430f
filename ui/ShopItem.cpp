/*
 * Restores an item's unlock and selection from the settings store, writes later changes back, and
 * drives its button look and preview model. ShopCategory::Init fills the category and page lists
 * first and then calls Init, which fetches the components and builds the key that Store needs.
 * From then on Unlock and Select set their flag, tell the category, which deselects the other
 * items on a new selection, and end in Store. Show tests for itself whether the preview belongs on
 * screen, so several events can call it; Hide removes the preview.
 */
#include "ui/ShopItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/services/SettingsStore.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "ui/ButtonBehavior.h"
#include "ui/ShopBehavior.h"
#include "ui/ShopCategory.h"
#include "ui/ShopPage.h"
#include "ui/UIColorListener.h"

namespace vesk {

namespace {

template <class T>
int IndexOf(const std::vector<engine::Handle<T>>& list, const T* entry) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].Get() == entry) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

ShopItem::ShopItem() : engine::PointerHandler({engine::PointerEventKind::Click}) {}

void ShopItem::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("unlocked", &ShopItem::unlocked);
  f.Add("selected", &ShopItem::selected);
  f.Add("unlockByDefault", &ShopItem::unlockByDefault);
  f.Add("prefab", &ShopItem::prefab);
  f.Add("sizeFactor", &ShopItem::sizeFactor);
  f.Add("selectedFrontLabel", &ShopItem::selectedFrontLabel);
  f.Add("selectedBackgroundLabel", &ShopItem::selectedBackgroundLabel);
  f.Add("frontColor", &ShopItem::frontColor);
  f.Add("backgroundColor", &ShopItem::backgroundColor);
}

engine::GameObject* ShopItem::SpawnedPrefab() const { return _spawnedPrefab.Get(); }
ShopCategory* ShopItem::Category() const { return _shopCategory.Get(); }
ShopPage* ShopItem::Page() const { return _shopPage.Get(); }
engine::Button* ShopItem::GetButton() const { return _button.Get(); }

void ShopItem::Store(std::string_view suffix, int value) const {
  engine::SettingsStore::Current().SetInt(_itemKey + std::string(suffix), value);
}

void ShopItem::Init() {
  engine::GameObject& object = GetGameObject();
  _button = GetComponent<engine::Button>();
  _buttonBehavior = GetComponent<ButtonBehavior>();
  _shopBehavior = object.GetComponentInParent<ShopBehavior>(true);
  _shopCategory = object.GetComponentInParent<ShopCategory>(true);
  _shopPage = object.GetComponentInParent<ShopPage>(true);
  _shopCamera = engine::GameObject::FindWithTag(kShopCameraTag);
  // Show runs again on a category change because its conditions depend on the shop's current
  // category.
  if (ShopBehavior* shop = _shopBehavior.Get()) shop->OnCategoryChange.Add([this] { Show(); }, this);

  // Must be read before the first SetOutline, which overwrites outlineWidth; read later, the 0.7
  // factor would be applied to an already reduced width.
  if (ButtonBehavior* look = _buttonBehavior.Get()) _initialOutlineWidth = look->outlineWidth;
  const ShopBehavior* shop = _shopBehavior.Get();
  const ShopCategory* category = _shopCategory.Get();
  const ShopPage* page = _shopPage.Get();
  const int c = shop != nullptr ? IndexOf(shop->categories, category) : -1;
  const int p = category != nullptr ? IndexOf(category->pages, page) : -1;
  const int i = page != nullptr ? IndexOf(page->items, this) : -1;
  // The third item of the second page in the first category gets "Category:0, Page:1, Item:2". An
  // index that is not found becomes -1. Reordering categories, pages or items in the scene changes
  // the keys, so stored unlocks would then apply to other items.
  _itemKey = "Category:" + std::to_string(c) + ", Page:" + std::to_string(p) + ", Item:" + std::to_string(i);

  engine::SettingsStore& store = engine::SettingsStore::Current();
  // The key's presence alone counts, whatever its value. The flag is never cleared here, so an
  // item authored as unlocked stays so.
  if (store.HasKey(_itemKey + "_Unlocked")) unlocked = true;
  SetOutline();
  if (unlockByDefault || unlocked) {
    // With `init` true the item is not selected yet: the category does that once, after all its
    // items are initialised.
    Unlock(true, true);
  } else {
    if (engine::Button* button = _button.Get()) button->SetInteractable(false);
    Deselect();
  }
  // Read after the branch above, where a locked item has just stored 0 through Deselect, so a
  // locked item cannot become current here. If several items hold 1, the last one initialised
  // wins.
  if (store.GetInt(_itemKey + "_Selected") == 1) {
    if (ShopCategory* own = _shopCategory.Get()) own->currentShopItem = this;
  }
}

void ShopItem::SetOutline() {
  ButtonBehavior* look = _buttonBehavior.Get();
  if (look == nullptr) return;
  look->outlineWidth = selected ? _initialOutlineWidth : 0.7f * _initialOutlineWidth;
  look->Refresh();
}

// The flag is set first because Select returns at once for a locked item. With `enable` false the
// unlock is recorded and stored, but the button keeps its state and nothing is selected.
void ShopItem::Unlock(bool enable, bool init) {
  unlocked = true;
  if (ShopCategory* category = _shopCategory.Get()) category->SetUnlockedItem(this);
  if (enable) {
    if (engine::Button* button = _button.Get()) button->SetInteractable(true);
    PunchScale();
    if (!init) Select();
  }
  Store("_Unlocked", 1);
}

void ShopItem::SetLabels(const std::string& front, const std::string& background) {
  if (UIColorListener* listener = frontColor.Get()) listener->ColorName(front);
  if (UIColorListener* listener = backgroundColor.Get()) listener->ColorName(background);
}

// `selected` must be true before SetOutline and Show, which both read it. SetSelectedItem
// deselects the previous item, so its preview is gone and its stored value is 0 before this item
// shows its own.
void ShopItem::Select() {
  if (!unlocked) return;
  SetLabels(selectedFrontLabel, selectedBackgroundLabel);
  PunchScale();
  selected = true;
  SetOutline();
  if (ShopCategory* category = _shopCategory.Get()) category->SetSelectedItem(this);
  Show();
  Store("_Selected", 1);
}

void ShopItem::Deselect() {
  selected = false;
  SetLabels("Shop", "Shop Shadow");
  SetOutline();
  Hide();
  Store("_Selected", 0);
}

// A condition that fails returns without touching a preview that already exists; removing one is
// left to Hide.
void ShopItem::Show() {
  const ShopBehavior* shop = _shopBehavior.Get();
  const ShopCategory* category = _shopCategory.Get();
  engine::GameObject* camera = _shopCamera.Get();
  engine::GameObject* model = prefab.Get();
  if (!unlocked || !selected || shop == nullptr || category == nullptr || camera == nullptr || model == nullptr) return;
  if (shop->currentCategory.Get() != category || category->currentPage.Get() != _shopPage.Get()) return;
  if (camera->GetTransform().ChildCount() == 0) return;

  if (!_spawnedPrefab.Exists()) {
    // The preview hangs under the camera's first child, so that child must be the holder in the
    // scene.
    engine::Transform* holder = camera->GetTransform().GetChild(0);
    auto* copy = dynamic_cast<engine::GameObject*>(Instantiate(model, holder));
    if (copy == nullptr) return;
    _spawnedPrefab = copy;
    copy->GetTransform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    // From the template's scale, so a pooled copy handed out again does not
    // grow by the factor each time.
    copy->GetTransform().SetLocalScale(model->GetTransform().LocalScale() * sizeFactor);
  }
  engine::GameObject& spawned = *_spawnedPrefab;
  const int layer = engine::Layers::Current().NameToLayer(kShopLayer);
  if (layer >= 0) spawned.SetLayerRecursively(layer);
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  engine::Transform& transform = spawned.GetTransform();
  // Completing the old pop-in restores the full scale before the new one starts. Since From()
  // animates from zero to the scale found now, a pop-in cut at half size would otherwise leave the
  // model at half size.
  tweens.KillTarget(&transform, true);
  engine::TransformTweens::Scale(tweens, transform, engine::Vector3(0.0f, 0.0f, 0.0f), 0.5f).From();
  // Two turns in 1.2 seconds that slow down towards the end, after which Rotate takes over with
  // the steady spin.
  engine::TransformTweens::Rotate(tweens, transform, engine::Vector3(0.0f, -720.0f, 0.0f), 1.2f,
                                  engine::RotateKind::LocalAxisAdd)
      .SetEase(engine::EaseKind::OutQuint)
      .SetUpdate(true)
      .OnComplete([this] { Rotate(); }, engine::TweenTarget::Of(*this));
}

// One turn in 4 seconds, 90 degrees per second, repeated without end. Linear easing and
// incremental loops keep the speed even where one turn passes into the next.
void ShopItem::Rotate() {
  engine::GameObject* spawned = _spawnedPrefab.Get();
  if (spawned == nullptr) return;
  engine::TransformTweens::Rotate(engine::EngineTweens::Current(), spawned->GetTransform(),
                                  engine::Vector3(0.0f, -360.0f, 0.0f), 4.0f, engine::RotateKind::LocalAxisAdd)
      .SetEase(engine::EaseKind::Linear)
      .SetLoops(-1, engine::LoopKind::Incremental)
      .SetUpdate(true);
}

// The tweens are killed before the model goes, as the endless spin would not stop by itself. With
// the handle cleared, the next Show spawns a new copy.
void ShopItem::Hide() {
  engine::GameObject* spawned = _spawnedPrefab.Get();
  if (spawned == nullptr) return;
  engine::EngineTweens::Current().KillTarget(&spawned->GetTransform());
  Destroy(spawned);
  _spawnedPrefab = nullptr;
}

void ShopItem::OnEnable() { Show(); }

void ShopItem::OnDisable() { Hide(); }

// Kills complete the running punch or pop-in first: a punch or pop-in cut
// short would leave the item at a stray scale that the next one starts from.
void ShopItem::PunchScale() {
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  engine::Transform& transform = GetTransform();
  tweens.KillTarget(&transform, true);
  engine::TransformTweens::PunchScale(tweens, transform, engine::Vector3(0.1f, 0.1f, 0.1f), 0.3f, 10, 1.0f)
      .SetUpdate(true);
}

void ShopItem::HighlightOn() {
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  engine::Transform& transform = GetTransform();
  tweens.KillTarget(&transform, true);
  engine::TransformTweens::PunchRotation(tweens, transform, engine::Vector3(0.0f, 0.0f, -10.0f), 0.5f, 10, 1.0f)
      .SetUpdate(true);
  if (ButtonBehavior* look = _buttonBehavior.Get()) look->EnableColors();
}

void ShopItem::HighlightOff() {
  // An item unlocked while highlighted keeps its colours.
  if (unlocked) return;
  if (ButtonBehavior* look = _buttonBehavior.Get()) look->DisableColors();
}

void ShopItem::OnPointerClick(engine::PointerEventData&) {
  const engine::Button* button = _button.Get();
  // Being unlocked is not enough: after Unlock with `enable` false the button can still be
  // non-interactable, and the click is ignored.
  if (unlocked && button != nullptr && button->Interactable()) Select();
}

}  // namespace vesk
