/*
 * Drives a PlayerInputs component by hand and through the shared game data, and checks which touch
 * events come out of it. Listeners append one word per event to a shared list, so a single
 * comparison covers kind, order and count. With game data present, each frame step carries the
 * touch state and positions over to the component; without it, the component keeps what the
 * setters gave it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharactersFixture.h"
#include "characters/PlayerInputs.h"

namespace vesk::testing {
namespace {

class InputsTest : public CharactersFixture {
 protected:
  PlayerInputs& MakeSource() {
    auto* source = engine::GameObject::Create("diver")->AddComponent<PlayerInputs>();
    source->onTouchBegan().BindListener([this] { events.push_back("began"); });
    source->onTouchEnded().BindListener([this] { events.push_back("ended"); });
    source->onTouchMoved().BindListener([this] { events.push_back("moved"); });
    return *source;
  }
  std::vector<std::string> events;
};

TEST_F(InputsTest, TouchDownRaisesOnlyOnEdges) {
  PlayerInputs& source = MakeSource();
  // Five writes contain two changes of state, false to true and true to false, so repeated values
  // and the opening false add nothing to the list.
  source.touchDown(false);
  source.touchDown(true);
  source.touchDown(true);
  source.touchDown(false);
  source.touchDown(false);
  EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(InputsTest, DeltaRaisesMovedOnlyWhileDownAndNotZero) {
  PlayerInputs& source = MakeSource();
  source.touchDeltaPosition({0.5f, 0});  // finger up
  source.touchDown(true);
  // 1e-6 squared is 1e-12, which counts as standing still, while 0.01 squared is 1e-4 and raises
  // the event.
  source.touchDeltaPosition({1e-6f, 0});  // squared length below 1e-10
  source.touchDeltaPosition({0, 0.01f});
  EXPECT_EQ(events, (std::vector<std::string>{"began", "moved"}));
  EXPECT_EQ(source.touchDeltaPosition(), engine::Vector2(0, 0.01f));
}

TEST_F(InputsTest, EventsAreMadeOnFirstUseAndLeaveWithTheSource) {
  auto* source = engine::GameObject::Create("diver")->AddComponent<PlayerInputs>();
  VeskEvent* began = &source->onTouchBegan();
  EXPECT_EQ(&source->onTouchBegan(), began);
  // The handle can still be asked after the event is gone, when the raw pointer must no longer be
  // used.
  const engine::Handle<VeskEvent> handle(began);
  engine::Object::Destroy(&source->GetGameObject());
  Step();
  EXPECT_FALSE(handle.Exists());
}

TEST_F(InputsTest, PlayerSourceFollowsTheGameDataFrameByFrame) {
  GameData& data = MakeGameData();
  PlayerInputs& source = MakeSource();
  Step();
  EXPECT_TRUE(events.empty());

  data.touchDown->value(true);
  data.touchDeltaPosition->value({0.1f, 0.2f});
  data.touchPositionScreen->value({10, 20});
  data.touchInitialPositionViewport->value({0.3f, 0.4f});
  // Both events come from one step, in this order: the press has to be taken over before the
  // delta, since a delta raises nothing while the touch is up.
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"began", "moved"}));
  EXPECT_TRUE(source.touchDown());
  EXPECT_EQ(source.touchPositionScreen, engine::Vector2(10, 20));
  EXPECT_EQ(source.touchInitialPositionViewport, engine::Vector2(0.3f, 0.4f));

  data.touchDown->value(false);
  // The delta is zeroed together with the release, so the last frame adds the end of the touch and
  // no further movement.
  data.touchDeltaPosition->value({});
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"began", "moved", "ended"}));
}

TEST_F(InputsTest, PlayerSourceWithoutGameDataDoesNothing) {
  PlayerInputs& source = MakeSource();
  source.touchDown(true);
  Step();
  EXPECT_TRUE(source.touchDown());
  EXPECT_EQ(events, (std::vector<std::string>{"began"}));
}

}  // namespace
}  // namespace vesk::testing
