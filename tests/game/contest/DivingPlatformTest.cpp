/*
 * Drives diving platforms through the contest's shared data and events and checks what they spawn,
 * report and register. Platforms are built inactive, given their fields, then activated, because
 * waking is when they read those fields, take their place in the game instance's map and, for
 * index 0, spawn a diver. Step then moves the clock by 0.02 s a step, so step counts stand for
 * seconds on either side of a delay. From there the tests follow matchmaking, scoring and
 * respawning, up to the later swap of an old diver for a chain of dummies.
 */
#include "game/DivingPlatform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ContestFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "game/Dummy.h"
#include "game/GameInstance.h"
#include "game/Water.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Supplies platforms with known boards and a diver template. The random source, the manager that
// records starts and results, and the shared data come from the base fixture.
class DivingPlatformTest : public ContestFixture {
 protected:
  // A platform on an inactive object with three springboards at x = 0, 10,
  // 20; woken by Activate.
  DivingPlatform* MakePlatform(int playerIndex, int boards = 3) {
    // The object must be inactive before the component is added. Otherwise waking would run with
    // no goal, prefab or boards, and a test could no longer change fields between MakePlatform and
    // Activate.
    GameObject* object = GameObject::Create("Platform" + std::to_string(playerIndex));
    object->SetActive(false);
    object->GetTransform().SetPosition({0, 5, 0});
    auto* platform = object->AddComponent<DivingPlatform>();
    platform->playerIndex = playerIndex;
    platform->goal = 3;
    platform->prefab = diverTemplate;
    for (int i = 0; i < boards; ++i) {
      GameObject* board = GameObject::Create("Board" + std::to_string(i));
      board->GetTransform().SetPosition({10.0f * static_cast<float>(i), 3, 0});
      platform->springboards.emplace_back(board);
    }
    return platform;
  }
  static void Activate(DivingPlatform* platform) { platform->GetGameObject().SetActive(true); }

  // Initialized after the base fixture and before a derived constructor body, so
  // DummyReplacementTest can already add meshes to it there.
  GameObject* diverTemplate = MakeDiverTemplate();
};

TEST_F(DivingPlatformTest, PlayerPlatformSpawnsOnWakeAndRegisters) {
  DivingPlatform* platform = MakePlatform(0);
  // Differs from the 3 set by MakePlatform, so the firstTo check below proves that this platform's
  // goal was copied.
  platform->goal = 5;
  Activate(platform);
  EXPECT_EQ(platform->username, "You");
  ASSERT_TRUE(platform->character);
  EXPECT_EQ(platform->character->platform.Get(), platform);
  EXPECT_EQ(platform->character->GetTransform().Parent(), nullptr);
  // Score 0 stands on the first board at y = 3, not at the platform's own position at y = 5.
  EXPECT_EQ(platform->character->GetTransform().Position(), Vector3(0, 3, 0));
  EXPECT_EQ(data->firstTo->value(), 5);
  EXPECT_EQ(data->gameInstance->platforms.at(0).Get(), platform);

  // The manager replaces the map at each level start; the platform comes back.
  data->gameInstance->platforms.clear();
  data->onLevelStart->Dispatch();
  EXPECT_EQ(data->gameInstance->platforms.at(0).Get(), platform);
}

TEST_F(DivingPlatformTest, RespawnStandsOnTheBoardOfTheScore) {
  DivingPlatform* platform = MakePlatform(0);
  data->firstTo->value(10);
  platform->goal = 10;
  Activate(platform);
  // Score 4 of 10 picks the board at index 1, hence x = 10. Score 5 further down already picks
  // index 2, the board that is removed there.
  platform->score = 4;
  platform->Respawn();
  EXPECT_EQ(platform->character->GetTransform().Position(), Vector3(10, 3, 0));

  // A missing springboard: no diver.
  CharacterController* before = platform->character.Get();
  platform->springboards[2] = nullptr;
  platform->score = 5;
  platform->Respawn();
  EXPECT_EQ(platform->character.Get(), before);
}

TEST_F(DivingPlatformTest, MatchmakingWaitsGameTimeThenSetsUpTheOpponent) {
  struct Case {
    int wins;
    int fails;
    float randomness;
  };
  // Skill is wins / (wins + fails), and the expected randomness fits 2 * (1 - skill): 3 wins and 1
  // fail give 0.75 and so 0.5, while 4 and 0 give 1 and so 0. The last case has no games at all,
  // where the division must be avoided and skill counts as 0.
  const Case cases[] = {{3, 1, 0.5f}, {0, 5, 2.0f}, {4, 0, 0.0f}, {0, 0, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wins) + "/" + std::to_string(c.fails));
    data->winCount->value(c.wins);
    data->failCount->value(c.fails);
    data->targetWinrate->value(0.0f);  // must not turn the skill into NaN
    // A new list with a single name makes the pick certain.
    names = engine::Object::Create<UsernamesAndFlags>("names");
    names->userNames = {"Bot" + std::to_string(c.wins)};
    data->usernamesAndFlags = names;
    manager->starts = 0;
    data->menuState->value(MenuState::Matchmaking);

    DivingPlatform* opponent = MakePlatform(1);
    Activate(opponent);
    EXPECT_FALSE(opponent->character);
    random->floats = {1.5f, 10.0f};  // the wait, then the streak draw
    // Cleared after activation, so that the comparison below sees just the draws made by
    // matchmaking.
    random->ranges.clear();
    // At half speed the scripted wait of 1.5 s takes 3 s of real time, or 150 steps. The checks
    // sit at 140 and 155 steps, so a wait on unscaled time would finish too early and fail the
    // first of them.
    engine::Time::Current().SetTimeScale(0.5);
    data->startMatchmaking->Dispatch();

    Step(140);  // 2.8 s real, 1.4 s of game time
    EXPECT_EQ(opponent->username, "");
    EXPECT_EQ(manager->starts, 0);
    Step(15);
    EXPECT_EQ(opponent->username, "Bot" + std::to_string(c.wins));
    EXPECT_TRUE(std::isfinite(opponent->randomness));
    EXPECT_NEAR(opponent->randomness, c.randomness, 1e-5f);
    const float skill = (c.wins + c.fails) > 0 ? static_cast<float>(c.wins) / (c.wins + c.fails) : 0.0f;
    // The scripted draw of 10 scales the skill. For 3 wins and 1 fail that is 7.5, which lround
    // takes away from zero to 8.
    EXPECT_EQ(opponent->winStreak, std::lround(skill * 10.0f));
    // Exactly two draws in this order: the wait between 1 and 2 seconds, then the streak factor
    // between 0 and 17. Swapping them would also hand the scripted values to the wrong use.
    const std::vector<std::pair<float, float>> asked = {{1.0f, 2.0f}, {0.0f, 17.0f}};
    EXPECT_EQ(random->ranges, asked);
    ASSERT_TRUE(opponent->character);
    EXPECT_EQ(manager->starts, 1);
    EXPECT_EQ(data->menuState->value(), MenuState::Game);
    engine::Time::Current().SetTimeScale(1.0);
    // The opponent has to be gone before the next case dispatches startMatchmaking, or two
    // platforms could answer and the start count would be off.
    engine::Behaviour::Destroy(&opponent->GetGameObject());
    Step();
  }
}

TEST_F(DivingPlatformTest, WithoutNameListTheOpponentStillStarts) {
  // With no list the name stays empty, but the diver and the game start must not depend on it.
  data->usernamesAndFlags = nullptr;
  DivingPlatform* opponent = MakePlatform(1);
  Activate(opponent);
  data->startMatchmaking->Dispatch();
  Step(60);
  EXPECT_EQ(opponent->username, "");
  EXPECT_TRUE(opponent->character);
  EXPECT_EQ(manager->starts, 1);
}

// On level 1 the dispatch itself starts the game once, and the opponent's finished wait starts it
// a second time.
TEST_F(DivingPlatformTest, LevelOneStartsAtOnceAndAgainAfterMatchmaking) {
  data->levelNumber->value(1);
  DivingPlatform* player = MakePlatform(0);
  DivingPlatform* opponent = MakePlatform(1);
  Activate(player);
  Activate(opponent);
  random->floats = {1.0f};
  data->startMatchmaking->Dispatch();
  EXPECT_EQ(manager->starts, 1);
  // The scripted wait of 1 s is 50 steps, and one more step carries the clock past it.
  Step(51);
  EXPECT_EQ(manager->starts, 2);

  // The level-1 binding goes with its scene: a later level starts only
  // after its own matchmaking.
  engine::Behaviour::Destroy(&player->GetGameObject());
  engine::Behaviour::Destroy(&opponent->GetGameObject());
  Step();
  data->levelNumber->value(2);
  // A player platform alone has no opponent to finish matchmaking, so the count stays at 2 unless
  // the level 1 binding survived.
  Activate(MakePlatform(0));
  data->startMatchmaking->Dispatch();
  EXPECT_EQ(manager->starts, 2);
}

TEST_F(DivingPlatformTest, ScoringReachesTheLevelResultAtFirstTo) {
  struct Case {
    int playerIndex;
    const char* result;
  };
  // The same two points win the level when the player makes them and lose it when the opponent
  // does.
  for (const Case& c : {Case{0, "complete(true)"}, Case{1, "fail(true)"}}) {
    SCOPED_TRACE(c.playerIndex);
    manager->results.clear();
    DivingPlatform* platform = MakePlatform(c.playerIndex);
    platform->goal = 2;
    Activate(platform);
    platform->Respawn();  // the opponent's first diver
    int changes = 0;
    int scoreSeen = -1;
    // Reading the score inside the callback shows that it is raised before the event goes out. The
    // lambda refers to locals of this iteration, so the platform is destroyed before they go out
    // of scope.
    platform->onScoreChange.Add([&] {
      ++changes;
      scoreSeen = platform->score;
    });

    platform->Score();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(scoreSeen, 1);
    EXPECT_TRUE(platform->scored);
    EXPECT_TRUE(manager->results.empty());
    // The second point meets the goal of 2. The score event still fires, and the result is
    // reported once.
    platform->Score();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(manager->results, std::vector<std::string>{c.result});

    CharacterController* winner = platform->character.Get();
    // Once the goal is reached Respawn keeps the present diver, so the winner stays on screen.
    platform->Respawn();
    EXPECT_EQ(platform->character.Get(), winner);
    engine::Behaviour::Destroy(&platform->GetGameObject());
    Step();
  }
}

TEST_F(DivingPlatformTest, OnlyThePlayersPointRaisesScoreAndRespawn) {
  int raised = 0;
  GameObject* listener = GameObject::Create("listener");
  // The fake jump serves merely as the component that the callback is bound to.
  auto* holder = listener->AddComponent<FakeJump>();
  data->onPlayerScoreAndRespawn->BindListener(VeskEvent::Callback(holder, [&raised] { ++raised; }));
  DivingPlatform* player = MakePlatform(0);
  DivingPlatform* opponent = MakePlatform(1);
  Activate(player);
  Activate(opponent);
  opponent->Score();
  opponent->Respawn();
  EXPECT_EQ(raised, 0);
  player->Score();
  EXPECT_EQ(raised, 0);  // not at the moment of the goal
  // Score sets the scored flag, and the next Respawn raises the event and clears it. That is why
  // the Respawn after this one raises nothing.
  player->Respawn();
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(player->scored);
  player->Respawn();
  EXPECT_EQ(raised, 1);
}

TEST_F(DivingPlatformTest, DestroyedPlatformGivesUpItsIndex) {
  DivingPlatform* first = MakePlatform(0);
  Activate(first);
  DivingPlatform* second = MakePlatform(0);
  Activate(second);
  EXPECT_EQ(data->gameInstance->platforms.at(0).Get(), first);  // the first stays

  engine::Behaviour::Destroy(&first->GetGameObject());
  Step();
  // The lookup with at would throw if the key were missing, so this shows that the entry is still
  // there but its handle is empty. An empty entry can be claimed by the second platform at the
  // next level start.
  EXPECT_FALSE(data->gameInstance->platforms.at(0));
  data->onLevelStart->Dispatch();
  EXPECT_EQ(data->gameInstance->platforms.at(0).Get(), second);
}

// Adds what the replacement of a diver needs: skinned meshes to bake, a dummy template to copy and
// a water that can track the result.
class DummyReplacementTest : public DivingPlatformTest {
 protected:
  DummyReplacementTest() {
    engine::Mesh* shape = engine::Object::Create<engine::Mesh>("shape");
    // A tetrahedron with four vertices. The test counts them again on the baked meshes.
    shape->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    shape->SetTriangles({0, 1, 2, 0, 2, 3, 0, 3, 1, 1, 3, 2});
    // Four skinned meshes: the root and three nested children.
    engine::Transform* parent = &diverTemplate->GetTransform();
    // Each part becomes the parent of the next, so the meshes form one line of descent and not
    // three siblings under the root.
    for (int i = 0; i < 4; ++i) {
      GameObject* part = i == 0 ? diverTemplate : GameObject::Create("Part" + std::to_string(i));
      if (i > 0) part->GetTransform().SetParent(parent, false);
      part->GetTransform().SetLocalPosition({0, 1, 0});
      part->AddComponent<engine::SkinnedMeshRenderer>()->SetSharedMesh(shape);
      parent = &part->GetTransform();
    }

    dummyTemplate = MakeTemplate("Dummy");
    auto* dummy = dummyTemplate->AddComponent<Dummy>();
    dummy->meshFilter = dummyTemplate->AddComponent<engine::MeshFilter>();
    dummy->meshRenderer = dummyTemplate->AddComponent<engine::MeshRenderer>();
    auto* collider = dummyTemplate->AddComponent<engine::MeshCollider>();
    collider->SetConvex(true);
    dummy->meshCollider = collider;
    // The template carries a rigidbody, yet just the first dummy of a chain may keep it. The
    // others have to follow their parent and not move on their own.
    dummy->rigidbody = dummyTemplate->AddComponent<engine::Rigidbody>();

    water = GameObject::Create("Water")->AddComponent<Water>();
  }

  GameObject* dummyTemplate = nullptr;
  Water* water = nullptr;
};

TEST_F(DummyReplacementTest, OldDiverBecomesAChainOfDummiesAfterThreeUnscaledSeconds) {
  DivingPlatform* platform = MakePlatform(0);
  platform->dummyPrefab = dummyTemplate;
  Activate(platform);
  // A handle turns false once its object is destroyed, which a raw pointer could not show.
  engine::Handle<CharacterController> old = platform->character;
  platform->Respawn();
  // With game time stopped, nothing but unscaled time can bring the replacement. The checks stand
  // at 2.9 s and 3.1 s.
  engine::Time::Current().SetTimeScale(0.0);

  Step(145);  // 2.9 s
  EXPECT_TRUE(old);
  EXPECT_TRUE(engine::FindObjectsOfType<Dummy>().empty());
  Step(10);
  EXPECT_FALSE(old);

  const std::vector<Dummy*> dummies = engine::FindObjectsOfType<Dummy>();
  ASSERT_EQ(dummies.size(), 4u);
  Dummy* first = nullptr;
  for (Dummy* dummy : dummies) {
    // The head of the chain is the one dummy without a parent.
    if (dummy->GetTransform().Parent() == nullptr) first = dummy;
  }
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->GetComponent<engine::Rigidbody>(), nullptr);
  int chained = 0;
  for (Dummy* dummy : dummies) {
    if (dummy == first) continue;
    EXPECT_EQ(dummy->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_NE(dummy->GetTransform().Parent(), nullptr);
    ++chained;
  }
  EXPECT_EQ(chained, 3);
  // Every dummy carries its own baked mesh on filter and collider.
  for (Dummy* dummy : dummies) {
    ASSERT_NE(dummy->meshFilter->SharedMesh(), nullptr);
    EXPECT_EQ(dummy->meshFilter->SharedMesh(), dummy->meshCollider->SharedMesh());
    EXPECT_EQ(dummy->meshFilter->SharedMesh()->Vertices().size(), 4u);
  }
  // The first floats: the water tracks its body.
  ASSERT_EQ(water->objects.size(), 1u);
  EXPECT_EQ(water->objects[0].Get(), first->GetComponent<engine::Rigidbody>());
}

TEST_F(DummyReplacementTest, ReplacementDoesNothingOnceTheSceneIsGone) {
  DivingPlatform* platform = MakePlatform(0);
  platform->dummyPrefab = dummyTemplate;
  Activate(platform);
  CharacterController* old = platform->character.Get();
  platform->Respawn();
  // A spawned diver has no parent, so destroying the platform would not remove it. Both must go
  // before the three seconds are over, and 200 steps are 4 s.
  engine::Behaviour::Destroy(&old->GetGameObject());
  engine::Behaviour::Destroy(&platform->GetGameObject());
  Step(200);
  EXPECT_TRUE(engine::FindObjectsOfType<Dummy>().empty());
}

}  // namespace
}  // namespace vesk::testing
