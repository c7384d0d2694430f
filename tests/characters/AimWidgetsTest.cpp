/*
 * Plays an aiming turn on a diver and two swinging widgets by dispatching touch events and then
 * reading the player's state. The fixture builds the diver with three phases, then both widgets,
 * and runs one frame before a test begins. Touch began moves the player from HorizontalAim to
 * VerticalAim, and touch ended moves it on to Flipping and stores the vertical marker as the
 * target.
 */
#include <gtest/gtest.h>

#include "CharactersFixture.h"
#include "characters/HorizontalAim.h"
#include "characters/PlayerController.h"
#include "characters/PlayerInputs.h"
#include "characters/VerticalAim.h"
#include "engine/tween/TransformTweens.h"

namespace vesk::testing {
namespace {

using engine::GameObject;

// A designer tween that runs its object's local position out by 10 on z in 1 s.
class RunOut : public engine::TweenAnimation {
 protected:
  engine::Tween MakeTween(engine::TweenManager& tweens) override {
    return engine::TransformTweens::LocalMove(tweens, GetTransform(), {0, 0, 10}, duration)
        .SetEase(engine::EaseKind::Linear);
  }
};

class AimWidgetsTest : public CharactersFixture {
 protected:
  AimWidgetsTest() : data(MakeGameData()) {
    GameObject* diver = GameObject::Create("Player");
    // The diver stays inactive until its phases are set, because activation wakes the controller,
    // which needs the list by then.
    diver->SetActive(false);
    diver->GetTransform().SetPosition({3, 0, 4});
    diver->AddComponent<PlayerInputs>();
    player = diver->AddComponent<PlayerController>();
    player->gameplays = {GameplayState::HorizontalAim, GameplayState::VerticalAim, GameplayState::Flipping};
    diver->SetActive(true);

    horizontal = MakeWidget<HorizontalAim>("Horizontal", false);
    vertical = MakeWidget<VerticalAim>("Vertical", false);
    Step();
  }

  template <class Widget>
  Widget* MakeWidget(const char* name, bool autoPlay) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(false);
    object->GetTransform().SetPosition({0, 2, 0});
    auto* tween = object->AddComponent<RunOut>();
    tween->autoPlay = autoPlay;
    auto* widget = object->AddComponent<Widget>();
    widget->tween = tween;
    object->SetActive(true);
    return widget;
  }

  GameData& data;
  PlayerController* player = nullptr;
  HorizontalAim* horizontal = nullptr;
  VerticalAim* vertical = nullptr;
};

TEST_F(AimWidgetsTest, TouchStopsTheSwingAndReleaseStoresTheMarker) {
  ASSERT_EQ(player->gameplayState, GameplayState::HorizontalAim);
  // The widget was built at (0, 2, 0) and the diver stands at (3, 0, 4), so x and z come from the
  // diver while the height stays the widget's own.
  EXPECT_EQ(horizontal->GetTransform().Position().x, 3);
  EXPECT_EQ(horizontal->GetTransform().Position().y, 2);
  EXPECT_EQ(horizontal->GetTransform().Position().z, 4);

  data.onTouchBegan->Dispatch();
  EXPECT_EQ(player->gameplayState, GameplayState::VerticalAim);
  EXPECT_TRUE(player->isAiming);
  const engine::Vector3 stopped = horizontal->GetTransform().Position();
  // Thirty frames of 1/60 s are half of the 1 s linear swing, hence a progress near 0.5; the 0.03
  // tolerance allows just under two frames of slack.
  Step(30, 1.0 / 60.0);
  EXPECT_EQ(horizontal->GetTransform().Position(), stopped);
  EXPECT_NEAR(player->verticalProgress, 0.5f, 0.03f);

  data.onTouchEnded->Dispatch();
  EXPECT_EQ(player->gameplayState, GameplayState::Flipping);
  EXPECT_FALSE(player->isAiming);
  EXPECT_EQ(player->target, vertical->GetTransform().Position());
}

TEST_F(AimWidgetsTest, TouchesOutsideTheirPhasesOrPlayAreIgnored) {
  data.onTouchEnded->Dispatch();  // not in VerticalAim yet
  EXPECT_EQ(player->gameplayState, GameplayState::HorizontalAim);
  SetGameState(data, GameState::Menu);
  data.onTouchBegan->Dispatch();
  EXPECT_EQ(player->gameplayState, GameplayState::HorizontalAim);
}

}  // namespace
}  // namespace vesk::testing
