/*
 * Builds the shop's object tree under the given view and links the chosen skin to the levels. The
 * skin list is loaded once and used twice: Build makes one swatch per skin from it, and the level
 * start listener keeps a handle to it for WearSelectedSkin. The tie between the two is the skin's
 * index, which serves as grid position, as shop item index and, through ShopSkins::SelectedIndex,
 * as the way back to a colour.
 */
#include "content/ShopScreen.h"

#include <string>

#include "characters/PlayerController.h"
#include "content/DiverRagdoll.h"
#include "content/ScreenKit.h"
#include "content/ShopSkins.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/GameData.h"
#include "ui/ShopBehavior.h"
#include "ui/ShopCategory.h"
#include "ui/ShopItem.h"
#include "ui/ShopPage.h"
#include "ui/UIView.h"
#include "variables/VeskEvent.h"

namespace content {

namespace {

using engine::Vector2;
using namespace screenkit;

constexpr engine::Color kUnlock(0.16f, 0.75f, 0.33f);
// AddItem centres the grid by subtracting 1 from the column, which fits three columns only;
// another count needs another offset.
constexpr int kColumns = 3;
constexpr Vector2 kSwatch(280.0f, 280.0f);
constexpr float kGap = 60.0f;

// Recolours the player's divers of the level that starts.
void WearSelectedSkin(const engine::Handle<ShopSkins>& kept) {
  const ShopSkins* skins = kept.Get();
  // The list is held by handle, so a missing or destroyed asset ends here and the divers keep
  // their colours.
  if (skins == nullptr) return;
  const int index = skins->SelectedIndex();
  // The owned first skin is the diver's built-in look: nothing to change.
  if (index <= 0 || index >= static_cast<int>(skins->skins.size())) return;
  const engine::Color color = skins->skins[static_cast<std::size_t>(index)].color;
  for (vesk::PlayerController* controller : engine::FindObjectsOfType<vesk::PlayerController>()) {
    // The other controllers in the level are divers too; they must keep their own colours.
    if (!controller->isPlayer) continue;
    controller->color = color;
    DiverRagdoll::Dress(controller->GetGameObject(), color);
  }
}

// One swatch of the grid: the skin's colour, its name, a shop item.
void AddItem(engine::Transform& page, const ShopSkins::Skin& skin, int index) {
  engine::GameObject* object = Child("Skin " + skin.name, page);
  const int column = index % kColumns;
  const int row = index / kColumns;
  const float step = kSwatch.x + kGap;
  // One step of 280 + 60 = 340 serves both directions because the swatches are square. Columns
  // stand at x -340, 0 and 340, and the first row is half a swatch below the page's top edge.
  // Index 4 is column 1, row 1: x 0, y -140 - 340 = -480.
  Place(*object, Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f), kSwatch,
        Vector2(step * static_cast<float>(column - 1), -(kSwatch.y * 0.5f) - step * static_cast<float>(row)));
  object->AddComponent<engine::Image>()->color = skin.color;
  object->AddComponent<engine::Button>();
  auto* item = object->AddComponent<vesk::ShopItem>();
  // Item 0 is the skin everyone owns, and SelectedIndex falls back to it when no choice is stored.
  item->unlockByDefault = index == 0;
  engine::TextLabel& name = Label("Skin Name", object->GetTransform(), skin.name, 50.0f, kText);
  Place(name.GetGameObject(), Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(0.0f, 70.0f), Vector2(0.0f, -45.0f));
}

}  // namespace

void ShopScreen::Build(vesk::UIView& screen) {
  engine::Transform& root = screen.GetTransform();
  Stretch(Panel("Dim", root, kDim).GetGameObject());
  engine::Image& band = Band("Shop Band", root, 0.82f, 0.92f);
  BandTitle("Shop Title", band, "SHOP", 130.0f, kTitle);

  // Built inactive: the shop gathers its categories and items when it first
  // wakes, so everything below it must exist by then.
  engine::GameObject* shopObject = Child("Shop", root);
  Stretch(*shopObject);
  shopObject->SetActive(false);

  engine::GameObject* category = Child("Skins", shopObject->GetTransform());
  // The zero size leaves the area to the anchors alone: the full width and the band from 35% to
  // 78% of the height, whatever the screen size.
  Place(*category, Vector2(0.0f, 0.35f), Vector2(1.0f, 0.78f), Vector2::zero);
  category->AddComponent<vesk::ShopCategory>();
  engine::GameObject* page = Child("Skins Page", category->GetTransform());
  Stretch(*page);
  // The order must stay that of the skin list. A choice is stored under the item's index and
  // SelectedIndex returns that number as an index into the list, so shuffled items would dress the
  // diver in another skin's colour.
  page->AddComponent<vesk::ShopPage>()->randomizeItems = false;

  const engine::Handle<ShopSkins> skins(ShopSkins::Load());
  // Without the asset the page stays empty, but the rest of the screen, the back button included,
  // is still built.
  if (const ShopSkins* list = skins.Get()) {
    for (std::size_t i = 0; i < list->skins.size(); ++i) AddItem(page->GetTransform(), list->skins[i], static_cast<int>(i));
  }

  // Unlock: a diamond swatch beside the price.
  engine::GameObject* unlock = Child("Unlock", shopObject->GetTransform());
  Place(*unlock, Vector2(0.5f, 0.25f), Vector2(0.5f, 0.25f), Vector2(640.0f, 200.0f));
  unlock->AddComponent<engine::Image>()->color = kUnlock;
  auto* unlockButton = unlock->AddComponent<engine::Button>();
  engine::TextLabel& caption = Label("Unlock Caption", unlock->GetTransform(), "UNLOCK", 80.0f, kText);
  Place(caption.GetGameObject(), Vector2(0.0f, 0.45f), Vector2::one, Vector2::zero);
  engine::Image& icon = Panel("Price Icon", unlock->GetTransform(), kDiamond);
  Place(icon.GetGameObject(), Vector2(0.5f, 0.25f), Vector2(0.5f, 0.25f), Vector2(44.0f, 44.0f), Vector2(-70.0f, 0.0f));
  engine::TextLabel& price = Label("Price", unlock->GetTransform(), "", 60.0f, kText);
  Place(price.GetGameObject(), Vector2(0.5f, 0.25f), Vector2(0.5f, 0.25f), Vector2(200.0f, 70.0f), Vector2(40.0f, 0.0f));

  // Added while the object is still inactive, so that the button, the price label and the options
  // below are all set before SetActive(true) wakes the shop.
  auto* shop = shopObject->AddComponent<vesk::ShopBehavior>();
  shop->unlockButton = unlockButton;
  shop->priceText = &price;
  shop->randomizeItems = false;
  // Goes with unlockByDefault on item 0: the first skin must not be locked from either side.
  shop->lockFirstItem = false;
  shop->selectionCount = 5;
  shop->selectionDelay = 0.15f;
  shopObject->SetActive(true);

  Button("Shop Back", root, vesk::MenuState::Main, vesk::UIButton::Action::None, "BACK", kBack, Vector2(0.5f, 0.1f),
         Vector2(480.0f, 160.0f));

  vesk::GameData* data = Data();
  if (data != nullptr && data->onLevelStart.Exists()) {
    // The selection is read when a level starts, not here, so a skin chosen after this screen was
    // built counts from the next level on. The lambda copies the handle because the local one ends
    // with Build.
    data->onLevelStart->BindListener(vesk::VeskEvent::Callback(shop, [skins] { WearSelectedSkin(skins); }));
  }
}

}  // namespace content
