#pragma once
// The skin shop screen: categories (tabs) of pages of skins. One unlock
// button buys, at the current price, the first still-locked item (authored
// order) of the current page, after an animation that highlights random
// locked items; the purchase is stored as soon as it is paid. The price is
// round(shopPriceFactor ^ unlocked items of the current category x base),
// the base being the designer default of `shopPrice` (the variable itself
// holds the last computed price, which may be stored across launches), so
// the price depends on the unlocks only, however often the game restarts.
//
// Thread: main thread only; the animation waits real seconds.

#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/AnimationCurve.h"
#include "framework/VeskBehavior.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class RectTransform;
class TextLabel;
}  // namespace engine

namespace vesk {

class ShopCategory;
class ShopItem;
class ShopPage;

class ShopBehavior : public VeskBehavior {
 public:
  // Raised when the screen is enabled and when the category changes.
  engine::CallbackList<> OnCategoryChange;
  engine::Handle<ShopCategory> currentCategory;
  bool randomizeItems = true;
  bool lockFirstItem = true;
  std::vector<engine::Handle<ShopCategory>> categories;
  engine::Handle<engine::Button> unlockButton;
  engine::Handle<engine::TextLabel> priceText;
  engine::Handle<engine::GameObject> buyDiamondsPopup;
  // Random highlights before an unlock, and seconds per highlight scaled by
  // selectionCurve over the highlight progress (a curve without keys
  // counts as 1). The curve is set by code: curves are not field data.
  int selectionCount = 12;
  float selectionDelay = 0.3f;
  engine::AnimationCurve selectionCurve;
  engine::Handle<engine::RectTransform> categoriesParent;
  engine::Handle<engine::RectTransform> pageMarkersParent;
  // Template of one page marker; its first child is the mark of the current page.
  engine::Handle<engine::GameObject> pageMarker;
  engine::Handle<engine::GameObject> renderTexture;

  static void DeclareFields(engine::FieldListBuilder& f);

  void UnlockItem();
  void UpdateButton();
  void UpdatePrice();
  void SwitchPage();
  void SwitchCategory(ShopCategory* category);
  void OnActivePageChange(ShopCategory* category, ShopPage* page);
  void WaterfallAnim();
  void SetupCategories();
  void SpawnMarkers();
  void SetupCamera();
  void RandomizeItems();

  bool IsUnlockAnimationRunning() const { return _unlockAnimation; }
  const std::vector<engine::Handle<engine::GameObject>>& PageMarkers() const { return _pageMarkers; }
  engine::Camera* ShopCamera() const;

 protected:
  void Wake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine UnlockAnimation(engine::Handle<ShopItem> bought);

  std::vector<engine::Handle<engine::GameObject>> _pageMarkers;
  engine::Handle<engine::Camera> _shopCamera;
  int _initialPrice = 0;
  bool _unlockAnimation = false;
  // The item whose reveal the running animation will finish.
  engine::Handle<ShopItem> _animatedItem;
};

}  // namespace vesk
