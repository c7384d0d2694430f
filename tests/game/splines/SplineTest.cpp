// The spline component over its transform and children, its queries, its
// refresh, and the trigger that hands it to a character's ability.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/BaseCharacterController.h"
#include "characters/movement/BaseSplineAbility.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameData.h"
#include "game/Spline.h"
#include "game/SplineTrigger.h"
#include "variables/VeskLayerMask.h"

namespace vesk {
namespace {

using engine::GameObject;
using engine::Vector3;

// Runs the spline component inside a live engine, because rebuilds happen as frames step and not
// only on direct calls. MakeSpline supplies the scene: one object that carries the spline, with
// its control points as children. The tests then query the samples, or move a control point, call
// StepFrame and read the samples again. The component's own transform is the first control point,
// so a single child is enough for a curve. The last test leaves the curve alone and follows the
// spline from a trigger to a character's ability.
class SplineTest : public ::testing::Test {
 protected:
  SplineTest() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    data = engine::Object::Create<GameData>("GameData");
  }
  // The engine goes down while the console is still off, so its shutdown messages stay quiet too.
  ~SplineTest() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // A spline at `origin` with a child at each of `children` (world positions).
  Spline& MakeSpline(const Vector3& origin, const std::vector<Vector3>& children, int resolution = 10) {
    GameObject* object = GameObject::Create("Spline");
    // Kept inactive until the children and the resolution are in place, so the component's first
    // build already sees both.
    object->SetActive(false);
    object->GetTransform().SetPosition(origin);
    for (std::size_t i = 0; i < children.size(); ++i) {
      GameObject* child = GameObject::Create("Point " + std::to_string(i + 1));
      child->GetTransform().SetParent(&object->GetTransform(), false);
      // Set after parenting, so the point ends up at the given world position wherever the parent
      // stands.
      child->GetTransform().SetPosition(children[i]);
    }
    auto* spline = object->AddComponent<Spline>();
    spline->resolution = resolution;
    object->SetActive(true);
    return *spline;
  }

  // Declared before the engine, so it is already capturing when the constructor body creates the
  // engine, and it outlives the engine's reset.
  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  GameData* data = nullptr;
};

// Queries answer with the nearest sample, not with a projection onto the curve. For z = 3 that is
// sample 3 of 0 to 9, at t = 3/9, where a cubic with end tangents of half the span gives 80/27 =
// 2.963. Over a length of 10 this is 0.2963, so progression is measured by distance and not by
// index, which would give 0.333.
TEST_F(SplineTest, QueriesOnTheTwoPointPath) {
  Spline& spline = MakeSpline({0, 0, 0}, {{0, 0, 10}});
  ASSERT_NE(spline.GetPoints(), nullptr);
  const auto& samples = *spline.GetPoints();
  ASSERT_EQ(samples.size(), 10u);
  EXPECT_NEAR(spline.GetSplineProgression({0, 0, 3}), 0.2963f, 1e-4f);
  EXPECT_EQ(spline.GetSplineProgression({0, 0, -50}), 0.0f);
  // Positions beyond either end clamp to exactly 0 or 1.
  EXPECT_EQ(spline.GetSplineProgression({0, 0, 50}), 1.0f);
  EXPECT_NEAR(spline.GetCloserPosition({0.5f, 0, 3}).z, 2.963f, 1e-3f);
  EXPECT_EQ(spline.GetLastPoint(), spline.GetTransform().GetChild(0));

  EXPECT_TRUE(spline.IsLastPoint(samples.back()));
  EXPECT_FALSE(spline.IsLastPoint(samples[8]));
  Spline::Point stranger = samples.back();
  // Moved off the curve, the copy matches no sample: the lookup answers -1 instead of falling back
  // to the nearest one.
  stranger.position.y = 1;
  EXPECT_FALSE(spline.IsLastPoint(stranger));
  EXPECT_EQ(spline.GetPointIndex(samples[3]), 3);
  EXPECT_EQ(spline.GetPointIndex(stranger), -1);
}

// One transform cannot form a curve, so each query has a fixed answer for that state. Callers can
// recognise it by the null sampler or the -1 progression; the zero position is no proof, since a
// curve may pass through the origin. GetLastPoint still works and gives the spline's own
// transform.
TEST_F(SplineTest, WithoutTwoControlTransformsThereIsNoSampler) {
  Spline& lone = MakeSpline({1, 2, 3}, {});
  EXPECT_EQ(lone.Sampler(), nullptr);
  EXPECT_EQ(lone.GetPoints(), nullptr);
  EXPECT_EQ(lone.GetSplineProgression({0, 0, 0}), -1.0f);
  EXPECT_EQ(lone.GetCloserPoint({1, 2, 3}), Spline::Point{});
  EXPECT_EQ(lone.GetCloserPosition({1, 2, 3}), Vector3::zero);
  EXPECT_FALSE(lone.IsLastPoint(Spline::Point{}));
  EXPECT_EQ(lone.GetPointIndex(Spline::Point{}), -1);
  EXPECT_EQ(lone.GetLastPoint(), &lone.GetTransform());
}

TEST_F(SplineTest, FollowsChildrenAndMovingControlPoints) {
  Spline& spline = MakeSpline({0, 0, 0}, {}, 4);
  GameObject* child = GameObject::Create("Point 1");
  child->GetTransform().SetParent(&spline.GetTransform(), false);
  child->GetTransform().SetPosition({0, 0, 10});
  // Adding the child re-read the control list and rebuilt at its old place;
  // the frame's rebuild picks up the move.
  engine->StepFrame(1.0 / 60);
  ASSERT_NE(spline.GetPoints(), nullptr);
  EXPECT_EQ(spline.GetPoints()->back().position, Vector3(0, 0, 10));

  child->GetTransform().SetPosition({0, 0, 20});
  engine->StepFrame(1.0 / 60);
  EXPECT_EQ(spline.GetPoints()->back().position, Vector3(0, 0, 20));

  // Without the child only one control transform is left: rebuilds stop and
  // the last samples stay.
  child->GetTransform().SetParent(nullptr);
  // Moved after leaving the spline, so a last sample still at 20 shows that the detached child is
  // ignored.
  child->GetTransform().SetPosition({0, 0, 30});
  engine->StepFrame(1.0 / 60);
  EXPECT_EQ(spline.GetLastPoint(), &spline.GetTransform());
  ASSERT_NE(spline.GetPoints(), nullptr);
  EXPECT_EQ(spline.GetPoints()->back().position, Vector3(0, 0, 20));

  // With `update` off the curve no longer follows its points.
  child->GetTransform().SetParent(&spline.GetTransform());
  // The order matters: rejoining the child has already rebuilt the curve with the child at 30. The
  // move to 40 comes after the switch, so the last sample stays at 30.
  spline.update = false;
  child->GetTransform().SetPosition({0, 0, 40});
  engine->StepFrame(1.0 / 60);
  EXPECT_EQ(spline.GetPoints()->back().position, Vector3(0, 0, 30));

  // A new resolution is taken at the next rebuild.
  spline.update = true;
  spline.resolution = 6;
  engine->StepFrame(1.0 / 60);
  EXPECT_EQ(spline.GetPoints()->size(), 6u);
  EXPECT_EQ(spline.GetPoints()->back().position, Vector3(0, 0, 40));
}

TEST_F(SplineTest, UpdateFlagsSelectTheModes) {
  struct Case {
    bool playing, editor, onPlay, onEditor, inBuild, rebuilds;
  };
  // The first four rows show that playing consults onPlay and not playing consults onEditor, each
  // ignoring the other flag. The last two differ only in editor: with inBuild off, a playing
  // spline stops outside the editor but still rebuilds inside it.
  const Case cases[] = {
      {true, false, true, true, true, true},    {true, false, false, true, true, false},
      {false, false, true, false, true, false}, {false, false, true, true, true, true},
      {true, false, true, true, false, false},  {true, true, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.playing << c.editor << c.onPlay << c.onEditor << c.inBuild);
    Spline& spline = MakeSpline({0, 0, 0}, {{0, 0, 10}}, 4);
    spline.updateOnPlayMode = c.onPlay;
    spline.updateOnEditorMode = c.onEditor;
    spline.updateInBuild = c.inBuild;
    engine->App().SetPlaying(c.playing);
    engine->App().SetEditor(c.editor);
    // The first build put the last sample at 10, so after the frame a 5 means a rebuild and a 10
    // means none.
    spline.GetTransform().GetChild(0)->SetPosition({0, 0, 5});
    engine->StepFrame(1.0 / 60);
    EXPECT_EQ(spline.GetPoints()->back().position.z, c.rebuilds ? 5.0f : 10.0f);
    engine::Object::DestroyImmediate(&spline.GetGameObject());
  }
}

// All three samples coincide, so the length is 0 and a plain division by it would be 0 / 0. NaN
// equals nothing, so the progression check would fail on it.
TEST_F(SplineTest, CoincidentPointsGiveZeroProgressionNotNaN) {
  Spline& spline = MakeSpline({5, 5, 5}, {{5, 5, 5}}, 3);
  ASSERT_NE(spline.GetPoints(), nullptr);
  EXPECT_EQ(spline.Sampler()->Length(), 0.0f);
  EXPECT_EQ(spline.GetSplineProgression({0, 0, 0}), 0.0f);
}

TEST_F(SplineTest, TooSmallAResolutionIsLoggedAndLeavesNoSampler) {
  Spline& spline = MakeSpline({0, 0, 0}, {{0, 0, 10}}, 1);
  EXPECT_EQ(spline.Sampler(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Catmull Rom Error: Too few control points or resolution too small"));
}

TEST_F(SplineTest, TriggerHandsItsSplineToPlayerLayerCharacters) {
  data->playerLayerMask = engine::Object::Create<VeskLayerMask>();
  // Bit 8 alone is set, so layer 8 is the one player layer.
  data->playerLayerMask->value(LayerMask{1u << 8});
  Spline& spline = MakeSpline({0, 0, 0}, {{0, 0, 10}});
  GameObject* volume = GameObject::Create("Trigger");
  volume->GetTransform().SetParent(&spline.GetTransform());
  volume->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  auto* trigger = volume->AddComponent<SplineTrigger>();
  // Nobody assigned the spline: the trigger found it on its parent.
  EXPECT_EQ(trigger->GetSpline(), &spline);

  GameObject* character = GameObject::Create("Character");
  character->AddComponent<BaseCharacterController>();
  auto* ability = character->AddComponent<BaseSplineAbility>();
  GameObject* limb = GameObject::Create("Limb");
  limb->GetTransform().SetParent(&character->GetTransform());
  // The collider sits on a child and the ability on the parent, so the trigger has to search
  // upwards from the collider it is given.
  auto* collider = limb->AddComponent<engine::BoxCollider>();

  trigger->OnTriggerEnter(*collider);  // layer 0: not a player layer
  EXPECT_EQ(ability->spline.Get(), nullptr);

  // Only the limb changes layer while the character stays on 0, so the layer tested is that of the
  // collider's own object.
  limb->SetLayer(8);
  trigger->OnTriggerEnter(*collider);
  EXPECT_EQ(ability->spline.Get(), &spline);

  // A player-layer collider without a character changes nothing.
  GameObject* stray = GameObject::Create("Stray");
  stray->SetLayer(8);
  // Cleared first, so that a wrong hand-over would show as a non-null spline.
  ability->spline = nullptr;
  trigger->OnTriggerEnter(*stray->AddComponent<engine::BoxCollider>());
  EXPECT_EQ(ability->spline.Get(), nullptr);
}

}  // namespace
}  // namespace vesk
