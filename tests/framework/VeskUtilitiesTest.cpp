/*
 * Checks the static helpers of VeskUtilities against a small running engine: quitting, object
 * lookup, bounds, screen factors, motion maths, cultures, text and menu screens. Where a helper
 * needs objects, assets or settings, the test creates them through the engine first and then
 * compares what the helper returns, often with an empty or missing input beside the normal one.
 * Much of what the helpers read is engine-wide state, such as the scenes, gravity, the device
 * language and the current culture, so the order of set-up and calls inside a test matters.
 */
#include "framework/VeskUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/services/Culture.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/framework/FrameworkFixture.h"
#include "ui/UICanvas.h"
#include "ui/UIView.h"
#include "variables/GameState.h"

namespace vesk::testing {
namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Vector3;

class Utilities : public FrameworkFixture {
 protected:
  // Measures the length of each difference, so rounding below 1e-4 passes, while a NaN in either
  // box fails because a comparison with NaN is false.
  static bool Same(const Bounds& a, const Bounds& b) {
    return (a.center - b.center).magnitude() < 1e-4f && (a.size() - b.size()).magnitude() < 1e-4f;
  }
  // The parent is attached before SetPosition, so the position is applied with the parent already
  // in place. No mesh is assigned, so the renderer contributes a single point of zero size; the
  // expected bounds below rest on that.
  GameObject* WithRenderer(const std::string& name, const Vector3& position, GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name);
    if (parent != nullptr) object->GetTransform().SetParent(&parent->GetTransform());
    object->GetTransform().SetPosition(position);
    object->AddComponent<engine::MeshRenderer>();
    return object;
  }
};

TEST_F(Utilities, TheQuitSequenceSetsTheFlagRaisesTheEventThenTheSignal) {
  GameData& data = MakeGameData();
  // Created after data, so data is the first asset. Both start with the flag set, which makes it
  // visible which of them the start-up hook clears.
  GameData& second = MakeGameData();
  data.IsQuitting = true;  // as stored with the asset
  second.IsQuitting = true;
  std::vector<std::string> order;
  // The listener reads the flag at the moment the event is raised, so the recorded text itself
  // proves whether the flag was set before the event.
  data.onGameQuit->BindListener(VeskEvent::Callback([&] {
    order.push_back(data.IsQuitting ? "onGameQuit after IsQuitting" : "onGameQuit before IsQuitting");
  }));
  bool wokeWithStoredFlag = false;
  engine->Boot("Main", "Scenes/Main", [&](engine::Scene&) { wokeWithStoredFlag = data.IsQuitting; });
  EXPECT_TRUE(wokeWithStoredFlag) << "the first scene wakes before the start-up hook runs";
  EXPECT_FALSE(data.IsQuitting) << "the start-up hook clears it";
  EXPECT_TRUE(second.IsQuitting) << "only the first game-data asset is touched";

  // Pushes into the same vector as the listener above, so one comparison checks both the order and
  // that neither step ran twice.
  VeskUtilities::OnApplicationQuit().Add([&] { order.push_back("OnApplicationQuit"); });
  engine->App().Quit();
  EXPECT_EQ(order, (std::vector<std::string>{"onGameQuit after IsQuitting", "OnApplicationQuit"}));
  EXPECT_TRUE(data.IsQuitting);
  EXPECT_TRUE(second.IsQuitting);
}

TEST_F(Utilities, WithoutGameDataTheQuitOnlyRaisesTheSignal) {
  int raised = 0;
  engine->Boot("Main", "Scenes/Main", [](engine::Scene&) {});
  VeskUtilities::OnApplicationQuit().Add([&] { ++raised; });
  // With no game data to write to, the setter must do nothing and log no error. It must not raise
  // the signal either: the count of 1 below comes from Quit alone.
  VeskUtilities::SetIsQuitting(true);
  engine->App().Quit();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(Utilities, UnloadedFindersLeaveOutEverythingInLoadedScenes) {
  GameData& data = MakeGameData();
  GameObject* active = GameObject::Create("active");
  active->AddComponent<HookCounter>();
  GameObject* inactive = GameObject::Create("inactive");
  inactive->AddComponent<HookCounter>();
  inactive->SetActive(false);
  // A scene created for loading does not count as loaded, so an object placed in it stands for one
  // that the loaded finders must miss.
  engine::Scene& pending = engine::SceneManager::Current().CreateSceneForLoading("Pending");
  GameObject* unloaded = GameObject::Create("unloaded", pending);
  HookCounter* outside = unloaded->AddComponent<HookCounter>();

  // The argument says whether inactive objects count: false finds only "active", true adds
  // "inactive". The component in the pending scene appears in neither result.
  EXPECT_EQ(VeskUtilities::FindLoadedObjectsOfType<HookCounter>(false).size(), 1u);
  EXPECT_EQ(VeskUtilities::FindLoadedObjectsOfType<HookCounter>(true).size(), 2u);
  EXPECT_EQ(VeskUtilities::FindUnloadedObjectsOfType<HookCounter>(), std::vector<HookCounter*>{outside});
  // A game-data asset belongs to no scene, so the unloaded finder returns it and the loaded finder
  // gives null even with inactive objects included.
  EXPECT_EQ(VeskUtilities::FindUnloadedObjectOfType<GameData>(), &data);
  EXPECT_EQ(VeskUtilities::FindLoadedObjectOfType<GameData>(true), nullptr);
  EXPECT_EQ(VeskUtilities::FindLoadedObjectOfType<UICanvas>(true), nullptr);
}

TEST_F(Utilities, RendererBoundsCountActiveObjectsOnly) {
  GameObject* root = WithRenderer("root", Vector3(0, 0, 0));
  WithRenderer("child", Vector3(4, 0, 0), root);
  GameObject* hidden = WithRenderer("hidden", Vector3(-10, 0, 0), root);
  hidden->SetActive(false);
  EXPECT_TRUE(Same(VeskUtilities::GetBounds(root), Bounds(Vector3::zero, Vector3::zero)));
  // Points at x = 0 and x = 4 merge into centre 2 and size 4. Had the hidden child at -10 counted,
  // the result would be centre -3 and size 14.
  EXPECT_TRUE(Same(VeskUtilities::GetChildrenBounds(root), Bounds(Vector3(2, 0, 0), Vector3(4, 0, 0))));

  GameObject* empty = GameObject::Create("empty");
  GameObject* onlyInactive = WithRenderer("only inactive", Vector3(7, 7, 7), empty);
  onlyInactive->SetActive(false);
  // Moves the object off the origin, so the checks below can tell an empty default box from one
  // centred on the object.
  empty->GetTransform().SetPosition(Vector3(3, 3, 3));
  EXPECT_TRUE(Same(VeskUtilities::GetChildrenBounds(empty), Bounds()));
  EXPECT_TRUE(Same(VeskUtilities::GetBounds(empty), Bounds()));
  EXPECT_TRUE(Same(VeskUtilities::GetBounds(nullptr), Bounds()));

  GameObject* alone = WithRenderer("alone", Vector3(1, 1, 1));
  // A null entry in the list is skipped and does not pull the box towards the origin; an empty
  // list gives the default box.
  EXPECT_TRUE(Same(VeskUtilities::GetChildrenBounds(std::vector<GameObject*>{nullptr, alone}),
                   Bounds(Vector3(1, 1, 1), Vector3::zero)));
  EXPECT_TRUE(Same(VeskUtilities::GetChildrenBounds(std::vector<GameObject*>{}), Bounds()));
}

TEST_F(Utilities, RectBoundsUseTheMasterCanvasXScaleOnBothAxes) {
  // This check has to run before the canvas below is created, because the scale is taken from the
  // master canvas and without one the result is an empty box.
  engine::RectTransform* lone = GameObject::Create("lone")->AddComponent<engine::RectTransform>();
  EXPECT_TRUE(Same(VeskUtilities::CalculateRectBounds(lone, true), Bounds())) << "no master canvas";

  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<UICanvas>();
  // The x and y scales differ on purpose: a height multiplied by the y scale of 1 would stay
  // unchanged and fail the checks below.
  canvasObject->GetTransform().SetLocalScale(Vector3(2, 1, 1));
  ASSERT_NE(VeskUtilities::GetMasterCanvas(), nullptr);

  GameObject* rootObject = GameObject::Create("root");
  auto* root = rootObject->AddComponent<engine::RectTransform>();
  root->SetSizeDelta({100, 50});
  rootObject->GetTransform().SetPosition(Vector3(0, 0, 0));
  GameObject* childObject = GameObject::Create("child");
  childObject->GetTransform().SetParent(&rootObject->GetTransform());
  auto* child = childObject->AddComponent<engine::RectTransform>();
  child->SetSizeDelta({10, 20});
  childObject->GetTransform().SetPosition(Vector3(30, 0, 0));

  // With false the root's own box is left out. The child's 10 by 20 becomes 20 by 40, while its
  // centre stays at x = 30, so positions are not scaled.
  EXPECT_TRUE(Same(VeskUtilities::CalculateRectBounds(root, false), Bounds(Vector3(30, 0, 0), Vector3(20, 40, 0))))
      << "exactly the child's box, doubled by the x scale on both axes";
  // With true the root counts: 100 by 50 becomes 200 by 100, reaching from -100 to 100 in x. The
  // child covers only 20 to 40 there and lies inside, so it adds nothing.
  EXPECT_TRUE(Same(VeskUtilities::CalculateRectBounds(root, true), Bounds(Vector3(0, 0, 0), Vector3(200, 100, 0))));
  EXPECT_TRUE(Same(VeskUtilities::CalculateRectBounds(nullptr, true), Bounds()));
}

TEST_F(Utilities, ScreenFactorsWithoutACamera) {
  EXPECT_EQ(VeskUtilities::GetScreenResolution(), (VeskUtilities::ScreenResolution{0, 0}));
  // The resolution is 0 by 0 here, and NaN is unequal even to itself, so an equality check could
  // not pass.
  EXPECT_TRUE(std::isnan(VeskUtilities::GetScreenRatioFactor()));
  EXPECT_EQ(VeskUtilities::GetScreenWidthFactor(), 0.0f);
  EXPECT_EQ(VeskUtilities::GetReferenceScreenResolution(), (VeskUtilities::ScreenResolution{1125, 2436}));
}

TEST_F(Utilities, JumpForce) {
  EXPECT_NEAR(VeskUtilities::GetJumpForce(0.0f, 9.81f, 1.0f, false), 0.3557f, 1e-5f);
  // The sign of the gravity argument makes no difference.
  EXPECT_FLOAT_EQ(VeskUtilities::GetJumpForce(2.0f, -9.81f, 1.5f, false),
                  VeskUtilities::GetJumpForce(2.0f, 9.81f, 1.5f, false));
  engine::Physics::SetGravity(Vector3(0, -5, 0));
  // With true, gravity comes from Physics, not from the argument 3. The expected value is 4 * 2 -
  // 0.24 + 0.65 = 8.41.
  EXPECT_FLOAT_EQ(VeskUtilities::GetJumpForce(1.0f, 3.0f, 2.0f, true), std::sqrt(16.0f) * 2.0f - 0.24f + 0.65f);
}

TEST_F(Utilities, SmoothDampQuaternionZeroesNotANumberVelocity) {
  // SmoothDampQuaternion is given no time step, so a frame is stepped first to let engine time
  // advance.
  engine->StepFrame(0.02);
  Vector3 velocity(std::nanf(""), 0.0f, 0.0f);
  const engine::Quaternion result = VeskUtilities::SmoothDampQuaternion(
      engine::Quaternion::identity, engine::Quaternion::Euler(0, 90, 0), velocity, 0.1f);
  // The velocity is updated in place. Its x part must come back as 0, since a NaN left there would
  // carry over into the next call; the y part turns positive because the heading moves from 0
  // towards 90 degrees.
  EXPECT_FALSE(std::isnan(velocity.x));
  EXPECT_EQ(velocity.x, 0.0f);
  EXPECT_GT(velocity.y, 0.0f);
  EXPECT_FALSE(std::isnan(result.x) || std::isnan(result.y) || std::isnan(result.z) || std::isnan(result.w));
  EXPECT_GT(result.eulerAngles().y, 0.0f);
  EXPECT_LT(result.eulerAngles().y, 90.0f);
}

TEST_F(Utilities, NearestPointsOnSegmentsAndLines) {
  // The projection falls at x = 15, past the end, and is clamped to 10; the next call clamps -4 to
  // 0, and 4 stays as it is.
  EXPECT_EQ(VeskUtilities::GetNearestPointOnLine(Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(15, 3, 0)),
            Vector3(10, 0, 0));
  EXPECT_EQ(VeskUtilities::GetNearestPointOnLine(Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(-4, 3, 0)),
            Vector3(0, 0, 0));
  EXPECT_EQ(VeskUtilities::GetNearestPointOnLine(Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(4, 3, 0)),
            Vector3(4, 0, 0));
  // Nothing is clamped on the infinite line. The second vector has length 2, so a projection that
  // forgot to normalise would give 15 * 2 * 2 = 60 instead of 15.
  EXPECT_EQ(VeskUtilities::GetNearestPointOnInfiniteLine(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(15, 3, 0)),
            Vector3(15, 0, 0));
}

TEST_F(Utilities, CultureFromTheEnglishNameOfALanguage) {
  const auto french = VeskUtilities::GetCultureFromLanguage("French");
  ASSERT_TRUE(french.has_value());
  EXPECT_EQ(french->Name(), "fr") << "the language alone comes before its regional cultures";
  EXPECT_FALSE(VeskUtilities::GetCultureFromLanguage("Klingonese").has_value());
  EXPECT_FALSE(VeskUtilities::GetCultureFromLanguage("french").has_value()) << "letter case counts";

  engine::Services::Current().Device().language = "German";
  const auto current = VeskUtilities::GetCurrentCulture();
  ASSERT_TRUE(current.has_value());
  EXPECT_EQ(current->Name(), "de");
}

TEST_F(Utilities, InvariantTextsWhateverTheCurrentCulture) {
  // German writes 0.5 as "0,5" and 1234.5 as "1.234,5", so a conversion that followed the current
  // culture would fail here.
  engine::Services::Current().Culture().SetCurrent(*engine::Culture::FromName("de-DE"));
  EXPECT_EQ(VeskUtilities::ToStringInvariant(0.5f), "0.5");
  EXPECT_EQ(VeskUtilities::ToStringInvariant(true), "True");
  EXPECT_EQ(VeskUtilities::ToStringInvariant(false), "False");
  EXPECT_EQ(VeskUtilities::ToStringInvariant(-42), "-42");
  EXPECT_EQ(VeskUtilities::ToStringInvariant(engine::Vector2(1, -2.5f)), "(1.0, -2.5)");
  EXPECT_EQ(VeskUtilities::ToStringInvariant(Vector3(0, 1, 2.5f)), "(0.0, 1.0, 2.5)");
  EXPECT_EQ(VeskUtilities::ToStringInvariant(GameState::Menu), "Menu");
  // A value without a name falls back to its number.
  EXPECT_EQ(VeskUtilities::ToStringInvariant(static_cast<GameState>(9)), "9");
  EXPECT_EQ(VeskUtilities::ToStringInvariant(MaskFromBits(5)), "LayerMask");
  EXPECT_EQ(VeskUtilities::ToStringInvariant(std::string_view("text")), "text");
  // A string literal converts to bool more readily than to std::string_view, so without an
  // overload of its own it could come out as "True".
  EXPECT_EQ(VeskUtilities::ToStringInvariant("literal"), "literal");
  EXPECT_EQ(VeskUtilities::ToStringInvariant(GameObject::Create("Crate")), "Crate (GameObject)");
  EXPECT_EQ(VeskUtilities::ToStringInvariant(1234.5f, "N1"), "1,234.5");
}

// Counts the calls instead of showing anything, so a test can tell that a request reached this
// view.
class RecordingView : public UIView {
 public:
  int shows = 0;
  int hides = 0;
  void Show() override { ++shows; }
  void Hide() override { ++hides; }
};

TEST_F(Utilities, ScreensAreShownAndHiddenByMenuState) {
  // No view is registered for Loading yet, so both calls must pass quietly and leave nothing
  // queued: the counts at the end stay at 1.
  VeskUtilities::ShowUIView(MenuState::Loading);
  VeskUtilities::HideUIView(MenuState::Loading);
  auto* view = GameObject::Create("Loading")->AddComponent<RecordingView>();
  UIView::UIViewTable()[MenuState::Loading] = view;
  VeskUtilities::ShowUIView(MenuState::Loading);
  VeskUtilities::HideUIView(MenuState::Loading);
  // Main has no view in the table, and the request must not fall through to the Loading view.
  VeskUtilities::ShowUIView(MenuState::Main);
  EXPECT_EQ(view->shows, 1);
  EXPECT_EQ(view->hides, 1);
}

}  // namespace
}  // namespace vesk::testing
