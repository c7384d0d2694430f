// The shipped game's Shop and Leagues screens, headless on fixed 1/60 s
// frames: reached from the main menu and left again, a skin bought with
// diamonds dresses the player's diver in the next level, and neither screen
// stands between the main menu and Play, at the first start or after one.

#include <gtest/gtest.h>

#include <string>

#include "ShippedGame.h"
#include "characters/PlayerController.h"
#include "content/DiverRagdoll.h"
#include "content/Palette.h"
#include "content/SharedLooks.h"
#include "content/ShopSkins.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TextLabel.h"
#include "game/GameData.h"
#include "ui/LeaguesBehavior.h"
#include "ui/RankItem.h"
#include "ui/ShopBehavior.h"
#include "ui/ShopCategory.h"
#include "ui/ShopItem.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"

namespace vesk::testing {
namespace {

using content::ShopSkins;
using testsupport::ShippedGame;

class ShopAndLeagues : public ::testing::Test {
 protected:
  ShopAndLeagues() { engine::Log::SetConsoleEnabled(false); }
  ~ShopAndLeagues() override { engine::Log::SetConsoleEnabled(true); }

  void BootToMain() {
    levelsLoaded = 0;
    ASSERT_TRUE(game.Open());
    game.data->onLevelLoaded->BindListener(VeskEvent::Callback([this] { ++levelsLoaded; }));
    game.Boot();
    ASSERT_TRUE(game.StepUntil([&] { return ShippedGame::ScreenShown(MenuState::Main) && levelsLoaded == 1; }));
    // Past the main screen's fade: nothing else opens on its own.
    game.StepSeconds(1.0);
    EXPECT_TRUE(ShippedGame::ScreenShown(MenuState::Main));
    EXPECT_FALSE(ShippedGame::ScreenShown(MenuState::Leagues));
    EXPECT_FALSE(ShippedGame::ScreenShown(MenuState::Shop));
  }
  // Taps `button` and steps until only the screen of `state` of the two shows.
  void Go(const char* button, MenuState state, MenuState left) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(ShippedGame::Tap(button));
    ASSERT_TRUE(game.StepUntil([&] { return ShippedGame::ScreenShown(state); }));
    EXPECT_FALSE(ShippedGame::ScreenShown(left));
  }
  static int DiamondsOf(const GameData& data) { return data.diamondsOverallCount->value(); }

  ShippedGame game{"shop-leagues"};
  int levelsLoaded = 0;
};

TEST_F(ShopAndLeagues, BuyingASkinDressesTheDiverAndBothScreensLeadBackToPlay) {
  BootToMain();
  ShopSkins* skins = ShopSkins::Load();
  ASSERT_NE(skins, nullptr);
  ASSERT_GE(skins->skins.size(), 2u);
  EXPECT_EQ(skins->skins.front().color, content::Palette::kPlayerDiver) << "the owned skin is the built-in look";
  EXPECT_EQ(skins->SelectedIndex(), 0);

  // The ladder woke with the scene, unseen, and stored a reward time ahead.
  const auto asleep = engine::FindObjectsOfType<LeaguesBehavior>(true);
  ASSERT_EQ(asleep.size(), 1u);
  EXPECT_FALSE(asleep.front()->RankItems().empty()) << "the ladder counts wins before its screen is opened";
  EXPECT_TRUE(engine::SettingsStore::Current().HasKey(LeaguesBehavior::kNextRewardTimeKey));

  Go("Shop Open", MenuState::Shop, MenuState::Main);
  const auto shops = engine::FindObjectsOfType<ShopBehavior>();
  ASSERT_EQ(shops.size(), 1u);
  ShopBehavior& shop = *shops.front();
  ShopCategory& category = *shop.currentCategory;
  ASSERT_EQ(category.items.size(), skins->skins.size());
  EXPECT_EQ(category.unlockedItems.size(), 1u);
  EXPECT_EQ(category.currentShopItem.Get(), category.items.front().Get());
  const int price = game.data->shopPrice->value();
  ASSERT_GT(price, 0);
  EXPECT_EQ(shop.priceText->GetText(), std::to_string(price));

  // A fresh player cannot pay; with enough diamonds the unlock buys the
  // next skin, charges the price once and selects the skin.
  EXPECT_FALSE(shop.unlockButton->Interactable());
  game.data->diamondsOverallCount->value(price + 5);
  game.Step();
  ASSERT_TRUE(shop.unlockButton->Interactable());
  ASSERT_TRUE(ShippedGame::Tap("Unlock"));
  EXPECT_FALSE(shop.unlockButton->Interactable()) << "no second purchase while the draw runs";
  ASSERT_TRUE(game.StepUntil([&] { return !shop.IsUnlockAnimationRunning(); }));
  EXPECT_EQ(DiamondsOf(*game.data), 5);
  EXPECT_EQ(category.unlockedItems.size(), 2u);
  EXPECT_TRUE(category.items[1]->selected);
  EXPECT_FALSE(category.items[0]->selected);
  EXPECT_EQ(skins->SelectedIndex(), 1);
  EXPECT_GT(game.data->shopPrice->value(), price) << "the next skin costs more";
  EXPECT_FALSE(shop.unlockButton->Interactable()) << "5 diamonds do not pay for it";

  // A click selects an owned skin and nothing else; the last one clicked stays.
  struct Click {
    std::size_t item;
    int selectedAfter;
  };
  for (const Click& click : {Click{0, 0}, Click{2, 0}, Click{1, 1}}) {
    SCOPED_TRACE("skin " + std::to_string(click.item));
    engine::PointerEventData pointer;
    category.items[click.item]->OnPointerClick(pointer);
    EXPECT_EQ(skins->SelectedIndex(), click.selectedAfter);
    EXPECT_EQ(category.currentShopItem.Get(), category.items[static_cast<std::size_t>(click.selectedAfter)].Get());
  }

  const int nextPrice = game.data->shopPrice->value();
  Go("Shop Back", MenuState::Main, MenuState::Shop);

  Go("Leagues Open", MenuState::Leagues, MenuState::Main);
  const auto ladders = engine::FindObjectsOfType<LeaguesBehavior>();
  ASSERT_EQ(ladders.size(), 1u);
  const LeaguesBehavior& ladder = *ladders.front();
  EXPECT_TRUE(ladder.leaguesEnabled);
  ASSERT_NE(ladder.Player(), nullptr);
  EXPECT_EQ(ladder.Player()->playerName->GetText(), LeaguesBehavior::kPlayerName);
  EXPECT_FALSE(ladder.LeagueItems().empty());
  // The first start stores a reward time ahead: the ladder stays out of the way.
  EXPECT_GT(const_cast<LeaguesBehavior&>(ladder).GetNextRewardRemainingTime(), 23.0 * 3600.0);
  EXPECT_FALSE(ladder.collectButton->ActiveSelf());
  Go("Leagues Back", MenuState::Main, MenuState::Leagues);

  Go("Play", MenuState::Game, MenuState::Main);
  int players = 0;
  for (PlayerController* controller : engine::FindObjectsOfType<PlayerController>()) {
    if (!controller->isPlayer) continue;
    ++players;
    EXPECT_EQ(controller->color, skins->skins[1].color);
    // The body is drawn in it: the suit takes the skin's colour, the rest
    // keeps the skin tone, nothing keeps the built-in look.
    const auto* body = controller->GetComponent<content::DiverRagdoll>();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->model.Exists());
    int suit = 0;
    for (const engine::MeshRenderer* renderer : body->model->GetComponentsInChildren<engine::MeshRenderer>()) {
      const engine::Material* material = renderer->SharedMaterial();
      suit += material == content::SharedLooks::Lit(skins->skins[1].color) ? 1 : 0;
      EXPECT_NE(material, content::SharedLooks::Lit(content::Palette::kPlayerDiver)) << renderer->GetGameObject().Name();
    }
    EXPECT_GT(suit, 0);
  }
  EXPECT_EQ(players, 1);

  // A restart keeps the purchase and its selection, and lands on the main menu.
  BootToMain();
  ShopSkins* reloaded = ShopSkins::Load();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->SelectedIndex(), 1);
  EXPECT_EQ(DiamondsOf(*game.data), 5);
  // Restarts without a purchase keep the price of the next skin.
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    if (launch > 0) BootToMain();
    Go("Shop Open", MenuState::Shop, MenuState::Main);
    EXPECT_EQ(game.data->shopPrice->value(), nextPrice);
  }
}

}  // namespace
}  // namespace vesk::testing
