// The shipped game's Main-screen row of the zone's levels and its zone
// colours, headless on fixed 1/60 s frames: the row marks the current level
// after boot and the next one once the level number has moved on; loading
// the level that opens the second zone turns the sky and the shared pool
// and scenery materials, and only those.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedGame.h"
#include "content/Palette.h"
#include "content/SharedLooks.h"
#include "content/ZoneColours.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/ui/GreyscaleEffect.h"
#include "engine/ui/TextLabel.h"
#include "framework/VeskExtensions.h"
#include "game/ColorsManager.h"
#include "game/GameData.h"
#include "game/LevelManager.h"
#include "game/OverallProgression.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"

namespace vesk::testing {
namespace {

using testsupport::ShippedGame;

class ProgressRowAndZoneColours : public ::testing::Test {
 protected:
  ProgressRowAndZoneColours() { engine::Log::SetConsoleEnabled(false); }
  ~ProgressRowAndZoneColours() override { engine::Log::SetConsoleEnabled(true); }

  void BootToMain() {
    ASSERT_TRUE(game.Open());
    game.data->onLevelLoaded->BindListener(VeskEvent::Callback([this] { ++loads; }));
    game.Boot();
    ASSERT_TRUE(game.StepUntil([&] { return ShippedGame::ScreenShown(MenuState::Main) && loads == 1; }));
    game.StepSeconds(2.0);  // past the fade and every square's animation
  }
  static OverallProgression* Row() {
    const auto found = engine::FindObjectsOfType<OverallProgression>(true);
    return found.size() == 1 ? found.front() : nullptr;
  }
  // Expects the row to show levels 1 to 5 with `current` enlarged, the
  // levels before it ticked and those after it greyed.
  static void ExpectMarked(const OverallProgression& row, int current) {
    ASSERT_EQ(row._levels.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      const LevelSquare& square = row._levels[static_cast<std::size_t>(i)];
      const int level = i + 1;
      EXPECT_EQ(square.text->GetText(), std::to_string(level));
      EXPECT_NEAR(square.sceneObject->GetTransform().LocalScale().x, level == current ? 1.2f : 1.0f, 1e-4f);
      EXPECT_EQ(square.tick->ActiveSelf(), level < current);
      EXPECT_EQ(square.enabledBackground->ActiveSelf(), level < current);
      EXPECT_EQ(square.grayscale->Enabled(), level > current);
    }
  }
  static engine::Color ColourOf(const engine::Color& palette) {
    return content::SharedLooks::Lit(palette)->GetMainColor();
  }
  static engine::Color Sky() { return engine::Camera::Main()->BackgroundColor(); }

  ShippedGame game{"zones-row"};
  int loads = 0;
};

TEST_F(ProgressRowAndZoneColours, RowMarksTheCurrentLevelAndMovesOnWithTheLevelNumber) {
  BootToMain();
  OverallProgression* row = Row();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->GetGameObject().ActiveInHierarchy());
  ASSERT_NO_FATAL_FAILURE(ExpectMarked(*row, 1));
  EXPECT_TRUE(row->_levels.back().gift->ActiveSelf());

  // A won level moves the level number on; the Main screen shows again.
  game.data->levelNumber->value(2);
  ASSERT_TRUE(ShippedGame::Tap("Shop Open"));
  ASSERT_TRUE(game.StepUntil([] { return ShippedGame::ScreenShown(MenuState::Shop); }));
  ASSERT_TRUE(ShippedGame::Tap("Shop Back"));
  ASSERT_TRUE(game.StepUntil([] { return ShippedGame::ScreenShown(MenuState::Main); }));
  game.StepSeconds(2.0);
  ASSERT_NO_FATAL_FAILURE(ExpectMarked(*row, 2));
}

TEST_F(ProgressRowAndZoneColours, TheSecondZoneTurnsTheSkyAndTheSharedSceneryOnly) {
  BootToMain();
  ASSERT_NE(engine::Camera::Main(), nullptr);
  // The first zone looks as the palette says.
  EXPECT_EQ(Sky(), content::Palette::kSky);
  for (const engine::Color& colour : content::ZoneColours::TurnedColours()) EXPECT_EQ(ColourOf(colour), colour);

  const auto loadLevel = [&](int number) {
    const int before = loads;
    game.data->levelNumber->value(number);
    engine::FindObjectsOfType<LevelManager>().front()->LoadLevel(number, {}, 0.0f);
    ASSERT_TRUE(game.StepUntil([&] { return loads == before + 1; }, 20.0));
  };
  ASSERT_NO_FATAL_FAILURE(loadLevel(2));
  EXPECT_EQ(Sky(), content::Palette::kSky) << "inside the first zone nothing turns";
  EXPECT_EQ(ColourOf(content::Palette::kWater), content::Palette::kWater);

  ASSERT_NO_FATAL_FAILURE(loadLevel(6));
  EXPECT_EQ(Sky(), content::ZoneColours::Skies()[1]);
  const float skyTurn = VeskExtensions::GetHue(content::ZoneColours::Skies()[1]) -
                        VeskExtensions::GetHue(content::Palette::kSky);
  const float waterHue = VeskExtensions::GetHue(ColourOf(content::Palette::kWater));
  const float turned = waterHue - VeskExtensions::GetHue(content::Palette::kWater);
  EXPECT_NEAR(turned, skyTurn, 0.011f) << "the water turns with the sky";
  for (const engine::Color& colour : content::ZoneColours::TurnedColours()) EXPECT_NE(ColourOf(colour), colour);
  // The pieces told apart in play keep their colours.
  for (const engine::Color& kept : {content::Palette::kGoal, content::Palette::kSpringboard, content::Palette::kTower}) {
    EXPECT_EQ(ColourOf(kept), kept);
  }

  // Loading the same level again turns nothing further.
  const engine::Color water = ColourOf(content::Palette::kWater);
  ASSERT_NO_FATAL_FAILURE(loadLevel(6));
  EXPECT_EQ(ColourOf(content::Palette::kWater), water);
  EXPECT_EQ(Sky(), content::ZoneColours::Skies()[1]);
}

}  // namespace
}  // namespace vesk::testing
