// The shipped game played headless, from a fresh in-memory store, by the
// scripted player: once a level runs, its frames make no heap allocation,
// except those in which something is made, goes or starts (a splash, a
// respawned diver, a tween, a press of the finger). Counted by replacing the
// global operator new for this program (which is why it is a program of its
// own): a count, not a timing.

#include <gtest/gtest.h>

#include "ShippedGame.h"
#include "bench/common/AllocationCounter.h"
#include "content/ScriptedPlayer.h"
#include "engine/core/Log.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"
#include "variables/VeskMenuState.h"

namespace vesk::testing {
namespace {

class SteadyFrameAllocation : public ::testing::Test {
 protected:
  SteadyFrameAllocation() { engine::Log::SetConsoleEnabled(false); }
  ~SteadyFrameAllocation() override { engine::Log::SetConsoleEnabled(true); }

  // Boots to the main menu, the first level loaded behind it.
  void BootToMenu() {
    ASSERT_TRUE(game.OpenInMemory());
    game.data->onLevelLoaded->BindListener(VeskEvent::Callback([this] { ++loads; }));
    game.data->onLevelEnd->BindListener(VeskEvent::Callback([this] { ++ends; }));
    game.Boot();
    ASSERT_TRUE(game.StepUntil([this] { return Shown(MenuState::Main) && loads == 1; }));
  }
  static bool Shown(MenuState state) { return testsupport::ShippedGame::ScreenShown(state); }
  // One frame as the headless program plays it; the allocations it made.
  long long Frame(content::ScriptedPlayer* player) {
    const long long before = bench::AllocationCounter::Count();
    game.Step();
    if (player != nullptr) player->Play();
    return bench::AllocationCounter::Count() - before;
  }

  testsupport::ShippedGame game{"steady-frame"};
  int loads = 0;
  int ends = 0;
};

// The level behind the main menu: the divers swing their pointers, the
// interface lays itself out and takes the mouse's raycasts, nothing happens.
// Every one of these frames allocates nothing.
TEST_F(SteadyFrameAllocation, TheMainMenuOverALoadedLevelAllocatesNothing) {
  BootToMenu();
  for (int i = 0; i < 60; ++i) Frame(nullptr);  // the menu's own entrance settles
  long long allocations = 0;
  for (int i = 0; i < 300; ++i) allocations += Frame(nullptr);
  EXPECT_TRUE(Shown(MenuState::Main));
  EXPECT_EQ(allocations, 0) << "heap allocations in 300 frames of the main menu";
}

// A whole level played: presses, dives, splashes, scores and respawns
// allocate in the frames they happen in, and only there, so most of the
// level's frames (each with the event system's raycast of the held finger,
// the layout phase, physics and both divers) allocate nothing.
TEST_F(SteadyFrameAllocation, MostFramesOfAPlayedLevelAllocateNothing) {
  BootToMenu();
  ASSERT_TRUE(game.StepUntil([] { return testsupport::ShippedGame::Tap("Play"); }));
  ASSERT_TRUE(game.StepUntil([] { return Shown(MenuState::Game); }));
  content::ScriptedPlayer player(*game.engine);
  for (int i = 0; i < 30; ++i) Frame(&player);
  int frames = 0;
  int quiet = 0;
  while (ends == 0 && frames < 120 * 60) {
    quiet += Frame(&player) == 0 ? 1 : 0;
    ++frames;
  }
  ASSERT_EQ(ends, 1) << "the level ends";
  EXPECT_GE(quiet, 300) << "frames without a heap allocation, of " << frames;
  EXPECT_GE(quiet * 10, frames * 8) << "frames without a heap allocation, of " << frames;
}

}  // namespace
}  // namespace vesk::testing
