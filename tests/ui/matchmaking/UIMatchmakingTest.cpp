/*
 * Drives one UIMatchmaking component with a scripted draw and hand-stepped frames, checking how
 * long a search lasts and that enabling and disabling its object starts and ends it.
 */
#include "ui/UIMatchmaking.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/ui/matchmaking/MatchmakingFixture.h"

namespace vesk::testing {
namespace {

TEST_F(MatchmakingFixture, EachEnableSearchesForADrawnTimeOfGameTime) {
  random->value = 2.0f;
  engine::Time::Current().SetTimeScale(0.5);
  engine::GameObject* screen = engine::GameObject::Create("Matchmaking");
  auto* matchmaking = screen->AddComponent<UIMatchmaking>();
  EXPECT_EQ(random->lastMin, 1.5f);
  EXPECT_EQ(random->lastMax, 4.5f);
  EXPECT_TRUE(matchmaking->IsSearching());
  // At time scale 0.5 a 0.1 s step adds 0.05 s, so the drawn 2 s take 40 steps. The second extra
  // step below absorbs rounding.
  for (int i = 0; i < 39; ++i) engine->StepFrame(0.1);  // 1.95 s of game time
  EXPECT_TRUE(matchmaking->IsSearching());
  engine->StepFrame(0.1);
  engine->StepFrame(0.1);
  EXPECT_FALSE(matchmaking->IsSearching());

  screen->SetActive(false);
  screen->SetActive(true);
  EXPECT_TRUE(matchmaking->IsSearching()) << "a new search at every enable";
  screen->SetActive(false);
  EXPECT_FALSE(matchmaking->IsSearching()) << "leaving the screen ends the search";
}

}  // namespace
}  // namespace vesk::testing
