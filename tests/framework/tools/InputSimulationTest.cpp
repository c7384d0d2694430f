/*
 * Feeds simulated mouse input through the engine's queue and reads it back through the ordinary
 * input calls. Each simulation call updates one shared static mouse state and queues a copy of all
 * of it, and a frame step then makes it visible. Without an engine only the shared state changes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "framework/tools/InputSimulation.h"

namespace vesk::testing {
namespace {

using engine::Input;
using engine::InputEventKind;
using engine::MouseState;
using engine::Vector2;

class InputSimulationTest : public ::testing::Test {
 protected:
  // The simulated state is static and outlives a test, so it is reset before and after each one to
  // keep a held button from leaking into the next.
  InputSimulationTest() { InputSimulation::MouseState = MouseState{}; }
  ~InputSimulationTest() override { InputSimulation::MouseState = MouseState{}; }
  void Step() { engine->StepFrame(1.0 / 60.0); }

  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
};

TEST_F(InputSimulationTest, EachCallQueuesTheWholeStateAndMovingDrags) {
  Step();
  // Moving also presses the left button, which is why the first queued event already shows it
  // pressed before SetMouseDown is called.
  InputSimulation::SetMousePosition(Vector2(10, 20));
  InputSimulation::SetMouseDown();
  const auto& queued = Input::State().Queued();
  ASSERT_EQ(queued.size(), 2u);
  for (const engine::InputEvent& event : queued) {
    EXPECT_EQ(event.kind, InputEventKind::MouseState);
    EXPECT_TRUE(event.mouse.IsPressed(MouseState::kLeftButton));
    EXPECT_EQ(event.mouse.position, Vector2(10, 20));
    EXPECT_EQ(event.time, engine::Time::Current().RealtimeSinceStartup());
  }
  Step();
  // Both queued events carry the same pressed state, so they count as a single press in this
  // frame.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));
  EXPECT_FALSE(Input::GetMouseButton(1));

  // Still pressed while it moves, until released.
  InputSimulation::SetMousePosition(Vector2(30, 40));
  Step();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), Vector2(30, 40));
  InputSimulation::SetMouseUp();
  // The release is only queued here; the input calls report it after the next Step.
  EXPECT_FALSE(Input::State().Queued().back().mouse.IsPressed(MouseState::kLeftButton));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputSimulationTest, APressAndReleaseQueuedTogetherShowInFramesOfTheirOwn) {
  InputSimulation::SetMouseDown();
  InputSimulation::SetMouseUp();
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The first frame takes the press and leaves the release queued. Were both applied together, the
  // click would never be seen.
  EXPECT_EQ(Input::State().QueuedCount(), 1u);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::State().QueuedCount(), 0u);
}

// A plain TEST without the fixture, because no engine may exist here. The calls must still update
// the shared state.
TEST(InputSimulationWithoutEngine, KeepsTheStateAndQueuesNothing) {
  ASSERT_EQ(engine::Engine::Current(), nullptr);
  InputSimulation::MouseState = MouseState{};
  InputSimulation::SetMousePosition(Vector2(5, 6));
  EXPECT_EQ(InputSimulation::MouseState.position, Vector2(5, 6));
  EXPECT_TRUE(InputSimulation::MouseState.IsPressed(MouseState::kLeftButton));
  InputSimulation::SetMouseUp();
  EXPECT_EQ(InputSimulation::MouseState.buttons, 0);
}

}  // namespace
}  // namespace vesk::testing
