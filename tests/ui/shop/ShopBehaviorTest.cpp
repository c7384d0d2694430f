/*
 * The tests build a complete shop from code and check its unlocking, pricing, selection, shuffling
 * and paging through public calls and simulated clicks. Build creates the hierarchy, activates it
 * and waits for the scrollers; tests then find items by their authored names, which hold whatever
 * the shuffle did. Purchases and selections go to the settings store, while price and diamonds
 * live in shared variables. Both outlast the shop objects, so Rebuild acts as a restart of the
 * game. UnlockItem pays and stores at once but reveals the item after an animation, which
 * FinishAnimation waits out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/rendering/Camera.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TextLabel.h"
#include "tests/ui/widgets/WidgetsFixture.h"
#include "ui/ButtonBehavior.h"
#include "ui/ScrollBehavior.h"
#include "ui/ShopBehavior.h"
#include "ui/ShopCategory.h"
#include "ui/ShopCategoryButton.h"
#include "ui/ShopItem.h"
#include "ui/ShopPage.h"
#include "ui/UICanvas.h"
#include "ui/UIColorListener.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::Vector2;

// A shop under a master canvas: `categories` categories of `pages` pages of
// `items` items, each item named "c-p-i" after its authored place, each
// page a 400 x 200 rect side by side in its category's scroller.
class Shop : public WidgetsFixture {
 protected:
  Shop() {
    data->diamondsOverallCount = VeskAssets::Create<VeskInt>("diamondsOverallCount");
    data->shopPrice = VeskAssets::Create<VeskInt>("shopPrice");
    data->shopPriceFactor = VeskAssets::Create<VeskFloat>("shopPriceFactor");
    Step();
    // The designer's base price; the running value is what the shop shows.
    data->shopPrice->_defaultValue = 100;
    data->shopPrice->value(100);
    data->shopPriceFactor->value(1.5f);
    data->diamondsOverallCount->value(10000);
    canvas = GameObject::Create("Canvas", *scene);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<UICanvas>();
  }

  // Names in unlockedByDefault use the "c-p-i" form, so "0-1-2" is the third item on the second
  // page of the first category. The randomize flag is passed both to the shop and to each page.
  struct Options {
    int categories = 2;
    int pages = 2;
    int items = 3;
    bool randomize = true;
    std::vector<std::string> unlockedByDefault;
  };

  ShopBehavior& Build(const Options& options) {
    root = Rect("Shop", canvas);
    // The root stays inactive until every reference is assigned, so the components start with a
    // complete shop. The categories are not handed over; the shop collects them from the hierarchy
    // below it.
    root->SetActive(false);
    GameObject* unlock = Rect("Unlock", root);
    unlock->AddComponent<engine::Button>();
    GameObject* price = Rect("Price", root);
    price->AddComponent<engine::TextLabel>();
    GameObject* markers = Rect("Markers", root);
    GameObject* marker = Rect("Marker", root);
    Rect("Mark", marker);
    // The marker is an inactive template from which the shop gets one marker for each page.
    marker->SetActive(false);
    for (int c = 0; c < options.categories; ++c) {
      GameObject* viewport = Rect("Viewport", root);
      viewport->GetComponent<engine::RectTransform>()->SetSizeDelta(Vector2(400.0f, 200.0f));
      GameObject* category = Rect("Category", viewport);
      category->GetComponent<engine::RectTransform>()->SetSizeDelta(Vector2(400.0f, 200.0f));
      category->AddComponent<ShopCategory>();
      auto* scroller = category->AddComponent<ScrollBehavior>();
      scroller->scrollType = ScrollBehavior::ScrollType::Swipe;
      for (int p = 0; p < options.pages; ++p) {
        GameObject* page = Rect("Page", category);
        auto* rect = page->GetComponent<engine::RectTransform>();
        rect->SetSizeDelta(Vector2(400.0f, 200.0f));
        rect->SetAnchoredPosition(Vector2(400.0f * static_cast<float>(p), 0.0f));
        page->AddComponent<ShopPage>()->randomizeItems = options.randomize;
        for (int i = 0; i < options.items; ++i) {
          // The name records the place before any shuffle. Tests pick out single characters of it,
          // so categories, pages and items have to stay at ten or fewer each.
          const std::string name = std::to_string(c) + "-" + std::to_string(p) + "-" + std::to_string(i);
          GameObject* object = Rect(name, page);
          object->AddComponent<engine::Button>();
          object->AddComponent<ButtonBehavior>();
          auto* item = object->AddComponent<ShopItem>();
          GameObject* label = Rect("Front", object);
          label->AddComponent<engine::TextLabel>();
          item->frontColor = label->AddComponent<UIColorListener>();
          item->unlockByDefault = std::find(options.unlockedByDefault.begin(), options.unlockedByDefault.end(),
                                            name) != options.unlockedByDefault.end();
        }
      }
    }
    shop = root->AddComponent<ShopBehavior>();
    shop->unlockButton = unlock->GetComponent<engine::Button>();
    shop->priceText = price->GetComponent<engine::TextLabel>();
    shop->pageMarkersParent = markers->GetComponent<engine::RectTransform>();
    shop->pageMarker = marker;
    shop->randomizeItems = options.randomize;
    root->SetActive(true);
    Step(6);  // past the scrollers' delayed refresh
    return *shop;
  }
  // The frame between destroying and building lets the old shop go first. References to items,
  // pages or categories taken before the call belong to the destroyed shop, so look them up again
  // afterwards. The store is left as it was.
  void Rebuild(const Options& options) {
    engine::Object::Destroy(root);
    Step();
    Build(options);
  }

  ShopCategory& Category(int c) { return *shop->categories[static_cast<std::size_t>(c)]; }
  // Throws on an unknown name, so a typing error in a test fails with that name instead of
  // returning an invalid reference.
  ShopItem& Item(const std::string& name) {
    for (const engine::Handle<ShopCategory>& category : shop->categories) {
      for (const engine::Handle<ShopItem>& item : category->items) {
        if (item->GetGameObject().Name() == name) return *item;
      }
    }
    throw std::runtime_error("no item " + name);
  }
  // Lists the children in transform order, which is the order the shuffle changes; the names still
  // tell where each item was authored.
  std::vector<std::string> ChildNames(const ShopPage& page) {
    std::vector<std::string> names;
    for (engine::Transform* child : page.GetTransform().Children()) names.push_back(child->GetGameObject().Name());
    return names;
  }
  static std::string FrontLabel(ShopItem& item) { return item.frontColor->ColorName(); }
  engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }
  int Price() { return data->shopPrice->value(); }
  // Long enough for the unlock animation (12 highlights of 0.3 s and a last 0.3 s).
  void FinishAnimation() { Step(60 * 5); }

  GameObject* canvas = nullptr;
  GameObject* root = nullptr;
  ShopBehavior* shop = nullptr;
};

TEST_F(Shop, KeysFollowAuthoredPlacesAndDefaultUnlocksSelectTheFirstItem) {
  Build({.unlockedByDefault = {"0-0-0"}});
  for (const engine::Handle<ShopCategory>& category : shop->categories) {
    for (const engine::Handle<ShopItem>& item : category->items) {
      const std::string name = item->GetGameObject().Name();
      // Builds the key from the digits at positions 0, 2 and 4: "1-0-2" gives "Category:1, Page:0,
      // Item:2". The shuffle is on here, so a key taken from the displayed position would not
      // match.
      const std::string expected = "Category:" + name.substr(0, 1) + ", Page:" + name.substr(2, 1) +
                                   ", Item:" + name.substr(4, 1);
      EXPECT_EQ(item->ItemKey(), expected) << "keys do not depend on the shuffle";
    }
  }
  EXPECT_EQ(Store().GetInt("Category:0, Page:0, Item:0_Unlocked"), 1) << "a default unlock is stored at once";
  ShopItem& first = Item("0-0-0");
  EXPECT_TRUE(first.selected);
  EXPECT_EQ(Category(0).currentShopItem.Get(), &first);
  // The label's colour name shows the selection: "Button #1" for the selected item, "Shop" for the
  // others.
  EXPECT_EQ(FrontLabel(first), "Button #1");
  EXPECT_EQ(FrontLabel(Item("0-0-1")), "Shop");
  EXPECT_FALSE(Item("1-0-0").selected) << "a locked first item is not selected";
  EXPECT_FALSE(Item("0-0-1").GetButton()->Interactable()) << "locked items cannot be pressed";

  // Writes what an earlier run would have stored, then rebuilds. The item is not unlocked by
  // default, so its state can come from nowhere but the store.
  Store().SetInt("Category:1, Page:1, Item:2_Unlocked", 1);
  Store().SetInt("Category:1, Page:1, Item:2_Selected", 1);
  Rebuild({.unlockedByDefault = {"0-0-0"}});
  EXPECT_TRUE(Item("1-1-2").unlocked) << "a stored unlock applies to the same item in the next run";
  EXPECT_TRUE(Item("1-1-2").selected);
  EXPECT_EQ(Category(1).currentShopItem.Get(), &Item("1-1-2"));
}

TEST_F(Shop, ShuffleIsTheSameEveryRunKeepsTheFirstItemFirstAndSharesSeeds) {
  Build({.categories = 2, .pages = 2, .items = 6});
  std::vector<std::vector<std::string>> orders;
  for (int c = 0; c < 2; ++c) {
    // Pages are appended category by category, so orders[0] and orders[1] belong to the first
    // category and orders[2] and orders[3] to the second.
    for (const engine::Handle<ShopPage>& page : Category(c).pages) orders.push_back(ChildNames(*page));
  }
  EXPECT_EQ(orders[0].front(), "0-0-0") << "the category's first item stays first";
  EXPECT_EQ(orders[2].front(), "1-0-0");
  // Page 1 of category 1 (seed 1 + 1) and page 0 of category 2 (seed 0 + 2)
  // are shuffled alike; only the locked first item differs.
  std::vector<std::string> secondOfFirst = orders[1];
  std::vector<std::string> firstOfSecond = orders[2];
  const auto indices = [](const std::vector<std::string>& names) {
    std::vector<char> result;
    for (const std::string& n : names) result.push_back(n.back());
    return result;
  };
  std::vector<char> shared = indices(firstOfSecond);
  // Item 0 is held at the front of a category's first page but moves freely on its second.
  // Removing it from both lists leaves the relative order of items 1 to 5, which equal seeds must
  // make the same.
  std::erase(shared, '0');
  std::vector<char> reference = indices(secondOfFirst);
  std::erase(reference, '0');
  EXPECT_EQ(shared, reference);
  // Guards against a shuffle that does nothing, which would pass the comparisons above and below
  // just as well.
  EXPECT_NE(orders[1], (std::vector<std::string>{"0-1-0", "0-1-1", "0-1-2", "0-1-3", "0-1-4", "0-1-5"}));

  Rebuild({.categories = 2, .pages = 2, .items = 6});
  std::vector<std::vector<std::string>> again;
  for (int c = 0; c < 2; ++c) {
    for (const engine::Handle<ShopPage>& page : Category(c).pages) again.push_back(ChildNames(*page));
  }
  EXPECT_EQ(again, orders);
}

TEST_F(Shop, PriceGrowsWithTheCategorysUnlocksAndPaysTheAuthoredFirstLockedItem) {
  Build({});
  EXPECT_EQ(Price(), 100);
  // Pays 100 of the 10000 diamonds. The store has the unlock before the animation ends, so a
  // purchase cannot be lost by quitting halfway.
  shop->UnlockItem();
  EXPECT_TRUE(shop->IsUnlockAnimationRunning());
  EXPECT_FALSE(shop->unlockButton->Interactable());
  EXPECT_EQ(Store().GetInt("Category:0, Page:0, Item:0_Unlocked"), 1) << "stored as soon as it is paid";
  EXPECT_EQ(data->diamondsOverallCount->value(), 9900);
  FinishAnimation();
  EXPECT_FALSE(shop->IsUnlockAnimationRunning());
  EXPECT_TRUE(Item("0-0-0").selected) << "revealed and selected at the end";
  EXPECT_TRUE(shop->unlockButton->Interactable());
  EXPECT_EQ(Price(), 150);

  // The second item costs 150, leaving 9750 diamonds. Two unlocks then set the next price to 100 *
  // 1.5 * 1.5 = 225.
  shop->UnlockItem();
  FinishAnimation();
  EXPECT_TRUE(Item("0-0-1").unlocked) << "authored order, whatever the highlights showed";
  EXPECT_EQ(Price(), 225);
  EXPECT_EQ(shop->priceText->GetText(), "225");
  EXPECT_EQ(data->diamondsOverallCount->value(), 9900 - 150);

  // Unlocks are counted for each category separately, so the two in category 0 do not raise the
  // price in category 1. The category left behind is deactivated.
  shop->SwitchCategory(&Category(1));
  EXPECT_EQ(Price(), 100) << "a category without unlocks shows the base price";
  EXPECT_FALSE(Category(0).GetGameObject().ActiveSelf());
}

TEST_F(Shop, RestartsKeepThePriceThatTheUnlocksGive) {
  // A default unlock prices the next item at 150. The shown price is what a
  // restart finds in the variable; without a purchase it stays 150.
  Build({.categories = 1, .unlockedByDefault = {"0-0-0"}});
  EXPECT_EQ(Price(), 150);
  // If the price were built on the running value, each launch would multiply it again: 150, 225,
  // 337. Three launches with no purchase between them would expose that.
  for (int launch = 0; launch < 3; ++launch) {
    SCOPED_TRACE(launch);
    Rebuild({.categories = 1, .unlockedByDefault = {"0-0-0"}});
    EXPECT_EQ(Price(), 150);
  }
  shop->UnlockItem();
  FinishAnimation();
  EXPECT_EQ(Price(), 225);
  Rebuild({.categories = 1, .unlockedByDefault = {"0-0-0"}});
  EXPECT_EQ(Price(), 225);
}

TEST_F(Shop, BuyingFromAFullyUnlockedPageMovesToTheNextLockedPage) {
  Build({.categories = 1, .unlockedByDefault = {"0-0-0", "0-0-1", "0-0-2"}});
  ASSERT_EQ(Category(0).currentPage.Get(), Category(0).pages[0].Get());
  // Page 0 has nothing left to buy, so the call turns to page 1 before it pays. The scroller index
  // and the page markers have to follow, with just the marker of the current page active.
  shop->UnlockItem();
  EXPECT_EQ(Category(0).currentPage.Get(), Category(0).pages[1].Get());
  EXPECT_EQ(Category(0).scrollBehavior->itemIndex, 1);
  EXPECT_TRUE(Item("0-1-0").unlocked);
  ASSERT_EQ(shop->PageMarkers().size(), 2u);
  EXPECT_FALSE(shop->PageMarkers()[0]->ActiveSelf());
  EXPECT_TRUE(shop->PageMarkers()[1]->ActiveSelf());
}

TEST_F(Shop, LastLockedItemOfAPageIsUnlockedAtOnceAndStrayCallsChangeNothing) {
  Build({.categories = 1, .pages = 1, .items = 2, .unlockedByDefault = {"0-0-0"}});
  // One locked item leaves nothing to choose between, so it is unlocked and selected without the
  // animation and no waiting is needed before the checks.
  shop->UnlockItem();
  EXPECT_FALSE(shop->IsUnlockAnimationRunning());
  EXPECT_TRUE(Item("0-0-1").selected);
  EXPECT_FALSE(Item("0-0-0").selected);
  EXPECT_EQ(FrontLabel(Item("0-0-0")), "Shop");
  Step(30);
  EXPECT_EQ(shop->unlockButton->GetTransform().LocalScale().x, 0.0f) << "nothing left to buy: the button shrinks";

  // With everything unlocked there is no target left, so another call must not take diamonds.
  const int diamonds = data->diamondsOverallCount->value();
  shop->UnlockItem();
  EXPECT_EQ(data->diamondsOverallCount->value(), diamonds);
}

TEST_F(Shop, NotEnoughDiamondsBuysNothing) {
  Build({});
  // One short of the price of 100. The button reacts to the variable's change at once, without a
  // frame in between.
  data->diamondsOverallCount->value(99);
  EXPECT_FALSE(shop->unlockButton->Interactable());
  shop->UnlockItem();
  EXPECT_EQ(data->diamondsOverallCount->value(), 99);
  // Looks for the key itself, since reading a missing value would not tell it from a stored 0.
  EXPECT_FALSE(Store().HasKey("Category:0, Page:0, Item:0_Unlocked"));
}

TEST_F(Shop, LeavingTheScreenDuringTheAnimationKeepsThePurchaseAndFreesTheButton) {
  Build({});
  shop->UnlockItem();
  // Ten frames are about 0.17 s of the 3.9 s animation. No frame passes between switching off and
  // on, so the cleanup cannot depend on one: the paid item is revealed and selected, and both
  // buttons work again.
  Step(10);
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_FALSE(shop->IsUnlockAnimationRunning());
  EXPECT_TRUE(Item("0-0-0").selected);
  EXPECT_TRUE(Item("0-0-0").GetButton()->Interactable());
  EXPECT_TRUE(shop->unlockButton->Interactable());
}

TEST_F(Shop, SelectingGivesTheFullOutlineAndTheOthersSevenTenths) {
  Build({.categories = 1, .unlockedByDefault = {"0-0-0", "0-0-1"}});
  engine::PointerEventData pointer;
  Item("0-0-1").OnPointerClick(pointer);
  EXPECT_TRUE(Item("0-0-1").selected);
  EXPECT_FALSE(Item("0-0-0").selected);
  EXPECT_FLOAT_EQ(Item("0-0-1").GetComponent<ButtonBehavior>()->outlineWidth, 12.0f);
  EXPECT_FLOAT_EQ(Item("0-0-0").GetComponent<ButtonBehavior>()->outlineWidth, 12.0f * 0.7f);
  // The fallback of -1 separates a stored 0 from a missing key, so this shows that losing the
  // selection is written to the store.
  EXPECT_EQ(Store().GetInt("Category:0, Page:0, Item:0_Selected", -1), 0);

  // Calls the item's handler directly, past the locked item's disabled button, so the item itself
  // has to refuse.
  Item("0-0-2").OnPointerClick(pointer);
  EXPECT_FALSE(Item("0-0-2").selected) << "a locked item is not selected by a click";
}

TEST_F(Shop, PageIndexOutsideThePagesWarnsAndChangesNothing) {
  Build({.categories = 1});
  ShopPage* page = Category(0).currentPage.Get();
  Category(0).SetCurrentPage(5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, ShopCategory::kPageOutOfRangeText));
  EXPECT_EQ(Category(0).currentPage.Get(), page);
}

TEST_F(Shop, SelectedItemShowsItsModelUnderTheShopCameraAtTheTemplatesScale) {
  // The tagged camera exists before Build, so the shop finds it when it starts. Its child is the
  // parent under which the selected item's model appears.
  GameObject* cameraObject = Rect("Preview Camera");
  cameraObject->SetTag(ShopItem::kShopCameraTag);
  cameraObject->AddComponent<engine::Camera>();
  GameObject* holder = Rect("Models", cameraObject);
  GameObject* model = Rect("Skin");
  model->GetTransform().SetLocalScale(engine::Vector3(2.0f, 2.0f, 2.0f));
  model->SetActive(false);

  Build({.categories = 1, .unlockedByDefault = {"0-0-0", "0-0-1"}});
  EXPECT_EQ(shop->ShopCamera(), cameraObject->GetComponent<engine::Camera>());
  EXPECT_TRUE(shop->ShopCamera()->Enabled()) << "on while the screen is";
  ShopItem& first = Item("0-0-0");
  ShopItem& second = Item("0-0-1");
  // The models are assigned after Build has already selected the first item, so no model exists
  // until the second item is clicked.
  first.prefab = model;
  second.prefab = model;
  second.sizeFactor = 1.5f;
  engine::PointerEventData pointer;
  second.OnPointerClick(pointer);
  ASSERT_NE(second.SpawnedPrefab(), nullptr);
  EXPECT_EQ(second.SpawnedPrefab()->GetTransform().Parent(), &holder->GetTransform());
  // The model grows into place, so its scale is read after a second: the template's 2 times the
  // factor of 1.5 is 3.
  Step(60);
  EXPECT_FLOAT_EQ(second.SpawnedPrefab()->GetTransform().LocalScale().x, 3.0f);

  first.OnPointerClick(pointer);
  // Deselecting removes the model. Selecting again starts from the unchanged template, so the
  // scale is 3 once more and not 3 * 1.5 = 4.5.
  EXPECT_EQ(second.SpawnedPrefab(), nullptr) << "only the selected item has a model";
  second.OnPointerClick(pointer);
  Step(60);
  EXPECT_FLOAT_EQ(second.SpawnedPrefab()->GetTransform().LocalScale().x, 3.0f) << "the factor does not compound";

  root->SetActive(false);
  EXPECT_FALSE(shop->ShopCamera()->Enabled());
  root->SetActive(true);
  EXPECT_TRUE(shop->ShopCamera()->Enabled());
}

TEST_F(Shop, CategoryButtonsOpenTheirCategory) {
  Build({});
  // The tab is added while the screen is off so that its category is set before it becomes active.
  // Its button can be pressed as long as that category is not the current one, and category 0 is
  // open at first.
  root->SetActive(false);
  GameObject* tab = Rect("Tab", root);
  tab->AddComponent<engine::Button>();
  auto* button = tab->AddComponent<ShopCategoryButton>();
  button->shopCategory = &Category(1);
  root->SetActive(true);
  EXPECT_TRUE(tab->GetComponent<engine::Button>()->Interactable());
  engine::PointerEventData pointer;
  button->OnPointerClick(pointer);
  EXPECT_EQ(shop->currentCategory.Get(), &Category(1));
  EXPECT_FALSE(tab->GetComponent<engine::Button>()->Interactable());
  EXPECT_TRUE(Category(1).GetGameObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace vesk::testing
