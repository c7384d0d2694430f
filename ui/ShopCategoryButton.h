#pragma once
// One tab button of the skin shop: interactable exactly while its category
// is not the shown one; a click shows its category.
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "framework/VeskBehavior.h"

namespace engine {
class Button;
}

namespace vesk {

class ClickableBehavior;
class ShopBehavior;
class ShopCategory;

class ShopCategoryButton : public VeskBehavior, public engine::PointerHandler {
 public:
  ShopCategoryButton();

  engine::Handle<ShopCategory> shopCategory;

  static void DeclareFields(engine::FieldListBuilder& f);

  void Refresh();
  void OnPointerClick(engine::PointerEventData& data) override;

 protected:
  void Wake() override;
  void OnEnable() override;

  engine::Handle<engine::Button> _button;
  engine::Handle<ShopBehavior> _shopBehavior;
  engine::Handle<ClickableBehavior> _clickableBehavior;
};

}  // namespace vesk
