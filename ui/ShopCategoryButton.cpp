/*
 * Keeps a tab button's interactable state in line with the shop's current category and turns
 * clicks into SwitchCategory calls. Wake finds the shop and subscribes to OnCategoryChange; from
 * then on Refresh runs at each change and whenever the button is enabled, so a switch made
 * elsewhere shows here too.
 */
#include "ui/ShopCategoryButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/ClickableBehavior.h"
#include "ui/ShopBehavior.h"
#include "ui/ShopCategory.h"

namespace vesk {

ShopCategoryButton::ShopCategoryButton() : engine::PointerHandler({engine::PointerEventKind::Click}) {}

void ShopCategoryButton::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("shopCategory", &ShopCategoryButton::shopCategory);
}

void ShopCategoryButton::Wake() {
  VeskBehavior::Wake();
  _button = GetComponent<engine::Button>();
  _clickableBehavior = GetComponent<ClickableBehavior>();
  _shopBehavior = GetGameObject().GetComponentInParent<ShopBehavior>(true);
  if (ShopBehavior* shop = _shopBehavior.Get()) shop->OnCategoryChange.Add([this] { Refresh(); }, this);
}

void ShopCategoryButton::OnEnable() { Refresh(); }

void ShopCategoryButton::Refresh() {
  engine::Button* button = _button.Get();
  const ShopBehavior* shop = _shopBehavior.Get();
  if (button == nullptr || shop == nullptr) return;
  button->SetInteractable(shop->currentCategory.Get() != shopCategory.Get());
}

void ShopCategoryButton::OnPointerClick(engine::PointerEventData&) {
  const engine::Button* button = _button.Get();
  ShopBehavior* shop = _shopBehavior.Get();
  // The click arrives through PointerHandler, not through the Button, so the interactable state
  // has to be tested here to ignore clicks on the shown tab.
  if (button == nullptr || shop == nullptr || !button->Interactable()) return;
  shop->SwitchCategory(shopCategory.Get());
}

}  // namespace vesk
