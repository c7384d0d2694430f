// The occluder fader between a camera-side origin and the divers' ragdolls.
#include <string>

#include "characters/CharacterController.h"
#include "characters/abilities/BaseRagdollBehavior.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"
#include "feedback/Fader.h"
#include "game/GameInstance.h"
#include "tests/feedback/FeedbackFixture.h"
#include "variables/VeskEvent.h"

namespace vesk::testing {
namespace {

using engine::Vector3;

// Sets up a camera object at the origin with a Fader, and a player ten units ahead. Tests put
// walls between the two, step the clock and read the alpha of each wall's own material.
class FaderTest : public FeedbackFixture {
 protected:
  FaderTest() {
    // The Fader empties its list on this event, so the event is in place before the Fader
    // component is added.
    data->onLevelStart = engine::Object::Create<VeskEvent>();
    material = engine::Object::Create<engine::Material>(engine::Shader::Find("Engine/Standard"));
    fader = engine::GameObject::Create("Camera")->AddComponent<Fader>();
    player = MakeDiver("Player", true, 10.0f);
    data->player = player;
  }

  // A diver whose ragdoll's hands, feet and head lie around (0, 0, z).
  CharacterController* MakeDiver(const std::string& name, bool isPlayer, float z) {
    engine::GameObject* root = engine::GameObject::Create(name);
    // The root stays inactive while the diver is put together, so its components wake only at the
    // SetActive(true) below, with isPlayer and all five bones already set.
    root->SetActive(false);
    auto* diver = root->AddComponent<CharacterController>();
    diver->isPlayer = isPlayer;
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->GetTransform().SetParent(&root->GetTransform(), false);
    auto* ragdoll = model->AddComponent<BaseRagdollBehavior>();
    const auto bone = [&](const char* boneName, const Vector3& position) {
      engine::GameObject* object = engine::GameObject::Create(boneName);
      object->GetTransform().SetParent(&model->GetTransform(), false);
      // The position is set in world space after parenting, so the bone ends up at the given point
      // whatever its parents' transforms are.
      object->GetTransform().SetPosition(position);
      return engine::Handle<engine::Transform>(&object->GetTransform());
    };
    ragdoll->rightHand = bone("RightHand", {2, 0, z});
    ragdoll->leftHand = bone("LeftHand", {-2, 0, z});
    ragdoll->rightFoot = bone("RightFoot", {2, -2, z});
    ragdoll->leftFoot = bone("LeftFoot", {-2, -2, z});
    ragdoll->head = bone("Head", {0, 1, z});
    root->SetActive(true);
    return diver;
  }

  // A small wall at `position` with its own renderer on the shared material.
  engine::MeshRenderer* MakeWall(const Vector3& position) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->GetTransform().SetPosition(position);
    // The box is narrow enough to block one line only. From (0, 0, 0) to the head at (0, 1, 10)
    // the line passes (0, 0.5, 5), the centre of the test walls, while the lines to the hands and
    // feet pass x = 1 or -1 there, outside the box's 0.2 half width.
    wall->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.2f});
    auto* renderer = wall->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
  }
  // Reads the renderer's own material, which can differ from the shared one once the wall has
  // faded.
  static float Alpha(engine::MeshRenderer& renderer) { return renderer.GetMaterial()->GetColor("_BaseColor").a; }

  engine::Material* material = nullptr;
  Fader* fader = nullptr;
  CharacterController* player = nullptr;
};

TEST_F(FaderTest, AWallBeforeTheHeadFadesStaysFadedAndReturnsOnceClear) {
  engine::MeshRenderer* wall = MakeWall({0, 0.5f, 5});
  engine::MeshRenderer* neighbour = MakeWall({50, 0, 0});  // same material, never in the way
  // Short enough to catch the fade on its way from 1 to 0.2; the second wait then shows that it
  // stops at 0.2 while the wall stays in the way.
  StepSeconds(0.25);
  EXPECT_GT(Alpha(*wall), 0.2f);
  EXPECT_LT(Alpha(*wall), 1.0f);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(Alpha(*wall), 0.2f);
  EXPECT_FLOAT_EQ(Alpha(*neighbour), 1.0f);
  EXPECT_FLOAT_EQ(material->GetColor("_BaseColor").a, 1.0f) << "the authored material is untouched";

  // Only the collider goes, which clears the way while the renderer stays alive to be read.
  wall->GetGameObject().GetComponent<engine::BoxCollider>()->SetEnabled(false);
  StepSeconds(0.25);
  EXPECT_GT(Alpha(*wall), 0.2f);
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(Alpha(*wall), 1.0f);
  // The restored wall stays listed, and the neighbour was never added. The entry keeps the alpha
  // from before the fade, which is the value the wall returns to.
  ASSERT_EQ(fader->objects().size(), 1u);
  EXPECT_FLOAT_EQ(fader->objects()[0].record.defaultAlpha, 1.0f);
}

TEST_F(FaderTest, ASingleFrameInTheWayStillFadesFullyBeforeItRestores) {
  engine::MeshRenderer* wall = MakeWall({0, 0.5f, 5});
  Step(1, 0.02);
  // The wall was in the way for one 0.02 s frame only. The fade runs on regardless, is practically
  // at 0.2 after 0.48 s, and only then turns back.
  wall->GetGameObject().GetComponent<engine::BoxCollider>()->SetEnabled(false);
  StepSeconds(0.46);
  EXPECT_NEAR(Alpha(*wall), 0.2f, 0.01f) << "the fade is not cut short";
  StepSeconds(0.1);
  EXPECT_GT(Alpha(*wall), 0.2f);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Alpha(*wall), 1.0f);
}

TEST_F(FaderTest, AMeshAlreadyAtTheFadedAlphaIsListedButNeverTweened) {
  engine::MeshRenderer* wall = MakeWall({0, 0.5f, 5});
  // Written to the wall's own material before any frame runs, so the fader meets a mesh that has
  // nothing left to fade.
  wall->GetMaterial()->SetColor("_BaseColor", engine::Color(1, 1, 1, 0.2f));
  StepSeconds(0.2);
  ASSERT_EQ(fader->objects().size(), 1u);
  EXPECT_FALSE(fader->objects()[0].record.tween.has_value());
  wall->GetGameObject().GetComponent<engine::BoxCollider>()->SetEnabled(false);
  StepSeconds(0.6);
  // Clearing the way does not raise the alpha to 1, since the mesh had 0.2 to begin with.
  EXPECT_FLOAT_EQ(Alpha(*wall), 0.2f);
}

TEST_F(FaderTest, ALevelStartForgetsFadedMeshesAsTheyAre) {
  engine::MeshRenderer* wall = MakeWall({0, 0.5f, 5});
  StepSeconds(0.6);
  ASSERT_FLOAT_EQ(Alpha(*wall), 0.2f);
  // The event drops the entries without restoring their alpha. With no entry left, nothing brings
  // the wall back once its collider is off, so it stays at 0.2.
  data->onLevelStart->Dispatch();
  EXPECT_TRUE(fader->objects().empty());
  wall->GetGameObject().GetComponent<engine::BoxCollider>()->SetEnabled(false);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(Alpha(*wall), 0.2f);
}

TEST_F(FaderTest, ARemovedDiverStillListedOrNoPlayerStopsAllFading) {
  CharacterController* opponent = MakeDiver("Opponent", false, 20.0f);
  engine::MeshRenderer* wall = MakeWall({0, 0.5f, 5});
  engine::Object::DestroyImmediate(&opponent->GetGameObject());
  // Destroying the object does not take the diver out of the players list, and that stale entry is
  // the condition under test.
  ASSERT_EQ(data->gameInstance->players.size(), 2u);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Alpha(*wall), 1.0f);
  EXPECT_EQ(fader->objects().size(), 1u) << "the player's rays ran before the removed diver stopped the frame";

  // Takes out the stale entry, so that the missing player is the only thing left to stop the
  // fading.
  data->gameInstance->players.erase(1);
  data->player = nullptr;
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Alpha(*wall), 1.0f);
}

}  // namespace
}  // namespace vesk::testing
