// Runtime debug lines and texts: the lazily made manager, its line batches
// and its GUI labels, frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/GUI.h"
#include "engine/rendering/Graphics.h"
#include "engine/rendering/MeshTopology.h"
#include "framework/debug/VeskRuntimeDebug.h"

namespace vesk::testing {
namespace {

using engine::Color;
using engine::Vector3;

// Each test gets a fresh engine and one camera tagged as the main camera. Timed texts are drawn
// only while such a camera exists, so some tests remove the tag and put it back.
class RuntimeDebugTest : public ::testing::Test {
 protected:
  RuntimeDebugTest() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    camera = cameraObject->AddComponent<engine::Camera>();
  }
  // The engine is torn down here in the body, not with the members, so that console logging comes
  // back only after the teardown.
  ~RuntimeDebugTest() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }
  // The default frame of 0.01 s makes durations easy to count: 100 frames are one second.
  void Step(int frames = 1, double seconds = 0.01) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(seconds);
  }
  // Dereferences the instance, so a draw or attach call must have made the manager first.
  static VeskRuntimeDebug& Manager() { return *VeskRuntimeDebug::Instance(); }
  static const std::vector<engine::GUI::Label>& Labels() { return engine::GUI::Current().LastFrameLabels(); }
  // The GUI y (down from the top) of a world point with no rise.
  float GuiY(const Vector3& world) const {
    // Screen points count y up from the bottom and the GUI counts it down from the top, hence the
    // subtraction from the screen height.
    return static_cast<float>(engine::Screen::Height()) - camera->WorldToScreenPoint(world).y;
  }

  std::unique_ptr<engine::Engine> engine;
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(RuntimeDebugTest, TheFirstCallMakesTheManagerAndADestroyedOneIsReplaced) {
  EXPECT_EQ(VeskRuntimeDebug::Instance(), nullptr);
  VeskRuntimeDebug::DrawLine({0, 0, 0}, {1, 0, 0});
  VeskRuntimeDebug* first = VeskRuntimeDebug::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetGameObject().Name(), VeskRuntimeDebug::GO_NAME);
  // After the manager's object is destroyed, Instance() must answer null and not the old pointer,
  // so that the next draw call looks for another one.
  engine::Object::DestroyImmediate(&first->GetGameObject());
  EXPECT_EQ(VeskRuntimeDebug::Instance(), nullptr);

  auto* placed = engine::GameObject::Create("Placed")->AddComponent<VeskRuntimeDebug>();
  VeskRuntimeDebug::DrawText({0, 0, 10}, "found");
  EXPECT_EQ(VeskRuntimeDebug::Instance(), placed) << "a loaded manager serves before a new one is made";
  EXPECT_EQ(placed->drawTextEntries().size(), 1u);
}

TEST_F(RuntimeDebugTest, ALineOfNoDurationIsSubmittedInExactlyOneFrameInItsDepthBatch) {
  // The last argument picks the batch: true goes to the depth-tested one, false to the one drawn
  // over everything. A duration of 0 still has to survive until one frame has submitted it.
  VeskRuntimeDebug::DrawLine({0, 0, 0}, {0, 1, 0}, Color::red, 0.0f, true);
  VeskRuntimeDebug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::green, 0.0f, false);
  Step();
  const VeskRuntimeDebug& manager = Manager();
  // These references are read again after the second Step, so the test also relies on each batch
  // refilling the same mesh and not replacing it.
  const engine::Mesh& depthTested = *manager.zTestBatch()->mesh();
  const engine::Mesh& always = *manager.alwaysBatch()->mesh();
  ASSERT_EQ(depthTested.VertexCount(), 2);
  EXPECT_EQ(depthTested.Vertices()[1], Vector3(0, 1, 0));
  EXPECT_EQ(depthTested.Colors()[0], Color::red);
  EXPECT_EQ(depthTested.GetTopology(0), engine::MeshTopology::Lines);
  EXPECT_EQ(depthTested.GetIndices(0), (std::vector<int>{0, 1}));
  ASSERT_EQ(always.VertexCount(), 2);
  EXPECT_EQ(always.Colors()[1], Color::green);
  EXPECT_TRUE(always.IsDynamic());
  EXPECT_EQ(manager.zTestBatch()->mat()->GetInt("_ZTest"), 4);
  EXPECT_EQ(manager.alwaysBatch()->mat()->GetInt("_ZTest"), 0);

  const auto& draws = engine::Graphics::Current().LastFrameDraws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].mesh.Get(), &always) << "the over-everything batch is submitted first";
  EXPECT_EQ(draws[1].mesh.Get(), &depthTested);
  for (const auto& draw : draws) {
    EXPECT_EQ(draw.layer, VeskRuntimeDebug::DrawLineLayer);
    EXPECT_FALSE(draw.castShadows);
    EXPECT_FALSE(draw.receiveShadows);
    EXPECT_FALSE(draw.camera.Exists()) << "every camera";
  }

  // The lines have expired by now, so the meshes are rebuilt with no vertices, yet both are still
  // submitted.
  Step();
  EXPECT_EQ(depthTested.VertexCount(), 0);
  EXPECT_EQ(always.VertexCount(), 0);
  EXPECT_EQ(engine::Graphics::Current().LastFrameDraws().size(), 2u) << "both batches, also when empty";
}

TEST_F(RuntimeDebugTest, SlotsGrowPastTheirCapacityAndAreReusedFromTheFirst) {
  // Seventeen rays that last one second are alive together, so the slot list has to hold all of
  // them at once.
  for (int i = 0; i < 17; ++i) VeskRuntimeDebug::DrawRay({0, 0, 0}, {0, 0, static_cast<float>(i + 1)}, Color::white, 1.0f);
  EXPECT_EQ(Manager().lineEntries().size(), 17u);
  Step(1);
  EXPECT_EQ(Manager().zTestBatch()->LineCount(), 17);
  // With the earlier frame this makes 111 frames, or 1.11 s, past the 1 s duration. All slots are
  // free but stay in the list, so the next line lands in slot 0 and the size remains 17.
  Step(110);
  VeskRuntimeDebug::DrawLine({0, 0, 0}, {2, 0, 0});
  const auto& entries = Manager().lineEntries();
  ASSERT_EQ(entries.size(), 17u);
  EXPECT_TRUE(entries[0].occupied);
  EXPECT_EQ(entries[0].end, Vector3(2, 0, 0));
  EXPECT_FALSE(entries[1].occupied);
}

TEST_F(RuntimeDebugTest, TheShortFormsQueueWithTheDefaultsAndAZeroTimeScaleExpiresNothing) {
  // Expiry runs on scaled time. With the scale at 0 even entries without a duration stay occupied
  // through all ten frames below.
  engine::Time::Current().SetTimeScale(0.0);
  VeskRuntimeDebug::DrawLine({0, 0, 0}, {1, 1, 1});
  VeskRuntimeDebug::DrawText({0, 0, 10}, "short");
  const VeskRuntimeDebug::DrawLineEntry& line = Manager().lineEntries().at(0);
  EXPECT_EQ(line.color, Color::white);
  EXPECT_FLOAT_EQ(line.timer, 0.0f);
  EXPECT_FALSE(line.noZTest);
  const VeskRuntimeDebug::DrawTextEntry& text = Manager().drawTextEntries().at(0);
  EXPECT_EQ(text.size, VeskRuntimeDebug::DrawTextDefaultSize);
  EXPECT_FALSE(text.popUp);
  Step(10);
  EXPECT_TRUE(Manager().lineEntries()[0].occupied);
  EXPECT_TRUE(Manager().drawTextEntries()[0].occupied);
}

TEST_F(RuntimeDebugTest, ATimedTextIsDrawnAtLeastOnceAndWaitsForAMainCamera) {
  VeskRuntimeDebug::DrawText({0, 0, 10}, "now", Color::green, 16, 0.0f, false);
  // The first frame draws the text although its duration is 0. The second one frees the slot
  // before drawing, so no label is left.
  Step();
  ASSERT_EQ(Labels().size(), 1u);
  EXPECT_EQ(Labels()[0].text, "now");
  EXPECT_EQ(Labels()[0].color, Color::green);
  EXPECT_EQ(Labels()[0].fontSize, 16);
  EXPECT_FLOAT_EQ(Labels()[0].rect.y, GuiY({0, 0, 10}));
  // Three characters, 8 wide each at font size 16, make 24.
  EXPECT_FLOAT_EQ(Labels()[0].rect.width, 3 * 8.0f);
  Step();
  EXPECT_TRUE(Labels().empty());
  EXPECT_FALSE(Manager().drawTextEntries()[0].occupied);

  // Without the tag there is no main camera. The 100 frames last 1 s, ten times the 0.1 s
  // duration, yet the text keeps its slot because it has not been drawn once.
  cameraObject->SetTag("Untagged");
  VeskRuntimeDebug::DrawText({0, 0, 10}, "later", Color::white, 12, 0.1f, false);
  Step(100);
  EXPECT_TRUE(Labels().empty());
  EXPECT_TRUE(Manager().drawTextEntries()[0].occupied) << "not drawn yet: not expired";
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  // With the camera back, one frame draws the overdue text and the next one frees its slot.
  Step();
  ASSERT_EQ(Labels().size(), 1u);
  Step();
  EXPECT_FALSE(Manager().drawTextEntries()[0].occupied);
}

TEST_F(RuntimeDebugTest, APopUpTextRisesOneAndAHalfSizesAndStaysThereOnceExpired) {
  const Vector3 anchor(0, 0, 10);
  VeskRuntimeDebug::DrawText(anchor, "up", Color::white, 20, 1.0f, true);
  Step();
  ASSERT_EQ(Labels().size(), 1u);
  EXPECT_NEAR(Labels()[0].rect.y, GuiY(anchor), 1.0f) << "starts at the anchor";
  // Together with the first frame this is 0.99 s of the 1 s duration, so the text is still shown
  // and almost at the top. The rise is 1.5 times the size, 1.5 * 20 = 30, and it is subtracted
  // because GUI y grows downwards.
  Step(98);
  ASSERT_EQ(Labels().size(), 1u);
  EXPECT_NEAR(Labels()[0].rect.y, GuiY(anchor) - 30.0f, 0.5f);

  // Expired while no camera drew it: shown at the top of its rise, not
  // below the anchor.
  cameraObject->SetTag("Untagged");
  VeskRuntimeDebug::DrawText(anchor, "late", Color::white, 20, 1.0f, true);
  // Two seconds pass against a duration of one. The first text was already drawn and expires
  // meanwhile, so only the late one is left to show.
  Step(200);
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  Step();
  ASSERT_EQ(Labels().size(), 1u);
  EXPECT_EQ(Labels()[0].text, "late");
  EXPECT_FLOAT_EQ(Labels()[0].rect.y, GuiY(anchor) - 30.0f);
}

TEST_F(RuntimeDebugTest, AnAttachedTextFollowsItsObjectRereadsAfterEachDrawAndEndsWithIt) {
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->GetTransform().SetPosition({0, 0, 10});
  int value = 0;
  int calls = 0;
  // The callback holds references to two locals of this test. Destroying the target further down
  // releases it before they go out of scope.
  VeskRuntimeDebug::AttachText(target->GetTransform(), [&] {
    ++calls;
    return std::to_string(value);
  }, {0, 1, 0}, Color::red, 14);
  EXPECT_EQ(calls, 1) << "read once at registration";
  // The first frame shows the string read at registration. The second re-reads in its late update
  // because a draw has happened since, giving "1" and a second call.
  Step();
  ASSERT_EQ(Labels().size(), 1u);
  EXPECT_EQ(Labels()[0].text, "0");
  // The offset (0, 1, 0) is added to the target's position (0, 0, 10).
  EXPECT_FLOAT_EQ(Labels()[0].rect.y, GuiY({0, 1, 10}));
  value = 1;
  Step();
  EXPECT_EQ(Labels()[0].text, "1") << "re-read in the late update after the draw";
  EXPECT_EQ(calls, 2);

  VeskRuntimeDebug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::white, 5.0f);
  VeskRuntimeDebug::DrawText({0, 0, 10}, "timed", Color::white, 12, 5.0f, false);
  // Both entries have 5 s left, so it is Clear and not expiry that empties the two lists.
  Manager().Clear();
  EXPECT_TRUE(Manager().lineEntries().empty());
  EXPECT_TRUE(Manager().drawTextEntries().empty());
  EXPECT_EQ(Manager().attachTextEntries().size(), 1u) << "Clear leaves attached texts";

  // The next frame notices the missing target and frees the slot. The entry itself remains in the
  // list, which is why index 0 can still be read.
  engine::Object::DestroyImmediate(target);
  Step();
  EXPECT_TRUE(Labels().empty());
  EXPECT_FALSE(Manager().attachTextEntries()[0].occupied);
  EXPECT_FALSE(static_cast<bool>(Manager().attachTextEntries()[0].strFunc)) << "the callback is released";

  // Slot 0 is free at this point and would show a queued text, so its staying free proves that the
  // null callback was turned away.
  VeskRuntimeDebug::AttachText(cameraObject->GetTransform(), nullptr);
  EXPECT_FALSE(Manager().attachTextEntries()[0].occupied) << "no callback, nothing queued";
}

}  // namespace
}  // namespace vesk::testing
