#pragma once
// One skin of the shop: a three-layer button that is locked until bought
// (or unlocked by default), can be selected once unlocked, and, while it is
// the selected item of the current category and page, shows its preview
// model spinning under the tagged preview camera.
//
// Its unlock and selection persist in the settings store under
// "Category:<c>, Page:<p>, Item:<i>" + "_Unlocked" (presence) and
// "_Selected" (1 selected, 0 not), with the indices taken before any
// shuffle, so stored choices follow the items whatever the shuffle did.
//
// Thread: main thread only.

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "framework/VeskBehavior.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace vesk {

class ButtonBehavior;
class ShopBehavior;
class ShopCategory;
class ShopPage;
class UIColorListener;

class ShopItem : public VeskBehavior, public engine::PointerHandler {
 public:
  static constexpr const char* kShopCameraTag = "ShopCamera";
  static constexpr const char* kShopLayer = "Shop";

  ShopItem();

  bool unlocked = false;
  bool selected = false;
  bool unlockByDefault = false;
  // The preview model's template.
  engine::Handle<engine::GameObject> prefab;
  float sizeFactor = 1.0f;
  std::string selectedFrontLabel = "Button #1";
  std::string selectedBackgroundLabel = "Button #1 Shadow";
  engine::Handle<UIColorListener> frontColor;
  engine::Handle<UIColorListener> backgroundColor;

  static void DeclareFields(engine::FieldListBuilder& f);

  void OnPointerClick(engine::PointerEventData& data) override;
  virtual void Init();
  // `enable`: the button becomes interactable with a punch, and, unless
  // `init`, the item is selected. The unlock is stored in every case.
  virtual void Unlock(bool enable, bool init);
  virtual void Select();
  virtual void Show();
  virtual void Rotate();
  virtual void Deselect();
  virtual void Hide();
  virtual void PunchScale();
  virtual void HighlightOn();
  virtual void HighlightOff();
  // Full outline width when selected, 0.7 of it otherwise.
  void SetOutline();

  const std::string& ItemKey() const { return _itemKey; }
  engine::GameObject* SpawnedPrefab() const;
  ShopCategory* Category() const;
  ShopPage* Page() const;
  engine::Button* GetButton() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  engine::Handle<engine::Button> _button;
  engine::Handle<ShopBehavior> _shopBehavior;
  engine::Handle<ShopCategory> _shopCategory;
  engine::Handle<ShopPage> _shopPage;
  engine::Handle<engine::GameObject> _shopCamera;
  engine::Handle<ButtonBehavior> _buttonBehavior;
  engine::Handle<engine::GameObject> _spawnedPrefab;
  std::string _itemKey;
  float _initialOutlineWidth = 0.0f;

 private:
  void SetLabels(const std::string& front, const std::string& background);
  void Store(std::string_view suffix, int value) const;
};

}  // namespace vesk
