/*
 * Exercises the ragdoll behaviour that hands a character's bones from the animator to physics and
 * back. Build assembles a small rig, wakes it and runs one frame; tests then call
 * SetRagdoll(true), pose bones by hand and call SetRagdoll(false). Depending on the transition
 * type, the return is immediate or goes through a Blend state that advances with each Step. While
 * the ragdoll or blend lasts, the model is detached from the character, so both objects have to be
 * tracked separately. Two tests skip Build and use bare hierarchies to check how body parts are
 * found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DiveFixture.h"
#include "characters/abilities/BaseRagdollBehavior.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Avatar.h"
#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/SphereCollider.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using State = BaseRagdollBehavior::RagdollState;
using Type = BaseRagdollBehavior::TransitionType;

// Parents without keeping the world position, so `local` is an offset from the parent; left out,
// the child sits on the parent's origin.
GameObject* Child(GameObject& parent, const std::string& name, const Vector3& local = {}) {
  GameObject* child = GameObject::Create(name);
  child->GetTransform().SetParent(&parent.GetTransform(), false);
  child->GetTransform().SetLocalPosition(local);
  return child;
}

// Build overwrites the pointers below on each call, so they refer to the latest rig. A test that
// builds more than one must destroy the previous rig before building again.
class BaseRagdollBehaviorTest : public DiveFixture {
 protected:
  // Character (main body) > Model (animator, ragdoll) > Hips > Spine > Head,
  // and the feet beside the hips. Hips, spine and head carry bone bodies.
  // The animator's clip holds the hips upright every frame. Built inactive
  // and woken by activating it.
  BaseRagdollBehavior& Build(Type type = Type::None, bool withHead = true) {
    // Everything is in place before activation because the behaviour gathers bones and colliders
    // when it wakes; a bone added later would not be among them.
    character = GameObject::Create("Character");
    character->SetActive(false);
    character->GetTransform().SetPosition({0, 3, 0});
    mainBody = character->AddComponent<engine::Rigidbody>();
    // Without gravity the main body stays at its height, so any fall seen in a test comes from the
    // bones.
    mainBody->SetUseGravity(false);
    mainCollider = character->AddComponent<engine::CapsuleCollider>();
    // World heights follow from the offsets: character 3, model 3 - 1 = 2, hips 2 + 1 = 3, spine
    // 3.5, head 4. The feet sit at the model's origin, so the model's height is also the height it
    // stands at.
    model = Child(*character, "Model", {0, -1, 0});
    animator = model->AddComponent<engine::Animator>();
    animator->SetController(MakeController());
    hips = Child(*model, "Hips", {0, 1, 0});
    GameObject* spine = Child(*hips, "Spine", {0, 0.5f, 0});
    for (GameObject* bone : {hips, spine}) {
      bone->AddComponent<engine::Rigidbody>();
      bone->AddComponent<engine::BoxCollider>();
    }
    // The one joint ties the spine to the hips; the head has a body but no joint.
    spine->AddComponent<engine::CharacterJoint>()->SetConnectedBody(hips->GetComponent<engine::Rigidbody>());
    // Without a head `head` keeps its earlier value, which is null in a fresh test.
    if (withHead) {
      head = Child(*spine, "Head", {0, 0.5f, 0});
      head->AddComponent<engine::Rigidbody>();
      head->AddComponent<engine::SphereCollider>();
    }
    Child(*model, "LeftFoot", {-0.2f, 0, 0});
    Child(*model, "RightFoot", {0.2f, 0, 0});
    ragdoll = model->AddComponent<BaseRagdollBehavior>();
    ragdoll->transitionType = type;
    character->SetActive(true);
    Step();
    return *ragdoll;
  }

  // Both keys hold the same rotation, so the hips' animated rotation does not depend on clip time
  // and the blend test can measure against identity. The curve path is relative to the animator's
  // object, the model. Stand comes first and is the state that plays until another is asked for;
  // the two get-up states have no motion, since tests check just their names.
  engine::AnimatorController* MakeController() {
    auto* clip = engine::Object::Create<engine::AnimationClip>("Stand");
    engine::TransformCurve curve;
    curve.path = "Hips";
    curve.position = false;
    curve.keys.push_back(engine::TransformKeyframe{0, {0, 1, 0}, Quaternion::identity});
    curve.keys.push_back(engine::TransformKeyframe{1, {0, 1, 0}, Quaternion::identity});
    clip->curves.push_back(curve);
    auto* controller = engine::Object::Create<engine::AnimatorController>("Diver");
    engine::AnimatorControllerLayer layer;
    layer.name = "Base";
    for (const char* name : {"Stand", "Get Up Front", "Get Up Back"}) layer.states.push_back(engine::AnimatorState{name});
    layer.states[0].motion = clip;
    controller->layers.push_back(layer);
    return controller;
  }

  // The box is 1 high and centred on its object, so the centre goes half a unit below `top`: for
  // -2 it sits at -2.5 and spans -3 to -2. The layer must be the one in the fixture's walkable
  // mask for the ground to count.
  void Ground(float top) {
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(kGroundLayer);
    ground->GetTransform().SetPosition({0, top - 0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
  }

  std::string Playing() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

  GameObject* character = nullptr;
  GameObject* model = nullptr;
  GameObject* hips = nullptr;
  GameObject* head = nullptr;
  engine::Rigidbody* mainBody = nullptr;
  engine::CapsuleCollider* mainCollider = nullptr;
  engine::Animator* animator = nullptr;
  BaseRagdollBehavior* ragdoll = nullptr;
};

// The model has no animator and so no avatar, which leaves the object names as the sole source of
// body parts.
TEST_F(BaseRagdollBehaviorTest, NameRulesFindThePartsAndLaterMatchesOverwrite) {
  GameObject* root = GameObject::Create("Model");
  root->SetActive(false);
  GameObject* parent = root;
  for (const char* name : {"mixamorig:Hips", "Spine", "Neck", "Head", "HeadTop_End", "LeftShoulder", "LeftArm",
                           "LeftForeArm", "LeftHand", "LeftHandIndex1", "RightShoulder", "RightArm", "RightForeArm",
                           "RightHand", "LeftUpLeg", "LeftLeg", "LeftFoot", "LeftFootToe", "RightUpLeg", "RightLeg",
                           "RightFoot"}) {
    parent = Child(*parent, name);  // one chain: depth-first order is the list's order
  }
  auto* behavior = root->AddComponent<BaseRagdollBehavior>();
  root->SetActive(true);
  const auto name = [](const engine::Handle<Transform>& part) {
    return part ? part->GetGameObject().Name() : std::string("none");
  };
  EXPECT_EQ(name(behavior->hips), "mixamorig:Hips");
  EXPECT_EQ(name(behavior->head), "Head");  // not HeadTop_End
  EXPECT_EQ(name(behavior->leftHand), "LeftHand");  // LeftHandIndex1 does not end with hand
  EXPECT_EQ(name(behavior->leftForeArm), "LeftForeArm");
  // LeftForeArm comes later in the chain and also contains "Left" and "Arm", so with later matches
  // winning it would take this slot if forearms counted as arms.
  EXPECT_EQ(name(behavior->leftArm), "LeftArm");
  EXPECT_EQ(name(behavior->rightHand), "RightHand");
  EXPECT_EQ(name(behavior->rightShoulder), "RightShoulder");
  EXPECT_EQ(name(behavior->leftUpLeg), "LeftUpLeg");
  EXPECT_EQ(name(behavior->leftLeg), "LeftLeg");
  EXPECT_EQ(name(behavior->leftFoot), "LeftFootToe");  // the later match wins
  EXPECT_EQ(name(behavior->rightFoot), "RightFoot");
  EXPECT_EQ(name(behavior->spine), "none");  // names never set the spine
  EXPECT_FALSE(behavior->HasAllBodyParts());
}

// Each child is mapped to the bone whose enum value is its index, so the number in an expected
// name is that value: Bone9 for the left hand, Bone16 for the right foot. The avatar is set before
// activation, as the parts are looked up on waking.
TEST_F(BaseRagdollBehaviorTest, AHumanoidAvatarGivesAllSeventeenParts) {
  GameObject* root = GameObject::Create("Model");
  root->SetActive(false);
  auto* avatar = engine::Object::Create<engine::Avatar>();
  avatar->isHuman = true;
  for (int i = 0; i < engine::kHumanBodyBoneCount; ++i) {
    const std::string boneName = "Bone" + std::to_string(i);  // names the rules would not find
    Child(*root, boneName);
    avatar->human.push_back({static_cast<engine::HumanBodyBones>(i), boneName});
  }
  Child(*root, "LeftHand");  // ignored: the avatar decides
  root->AddComponent<engine::Animator>()->SetAvatar(avatar);
  auto* behavior = root->AddComponent<BaseRagdollBehavior>();
  root->SetActive(true);
  EXPECT_TRUE(behavior->HasAllBodyParts());
  EXPECT_EQ(behavior->hips->GetGameObject().Name(), "Bone0");
  EXPECT_EQ(behavior->spine->GetGameObject().Name(), "Bone1");
  EXPECT_EQ(behavior->leftHand->GetGameObject().Name(), "Bone9");
  EXPECT_EQ(behavior->rightFoot->GetGameObject().Name(), "Bone16");
}

TEST_F(BaseRagdollBehaviorTest, SwitchingOnHandsTheBonesToPhysicsAndFreezesTheCharacter) {
  BaseRagdollBehavior& behavior = Build();
  // Hips, spine and head; the character's main body sits above the model and is not counted as a
  // bone.
  ASSERT_EQ(behavior.rigidbodies().size(), 3u);
  for (const auto& bone : behavior.rigidbodies()) {  // dormant from wake
    EXPECT_TRUE(bone->IsKinematic());
    EXPECT_FALSE(bone->DetectCollisions());
  }
  EXPECT_FALSE(hips->GetComponent<engine::BoxCollider>()->Enabled());
  ASSERT_EQ(behavior.parentColliders().size(), 1u);  // the bones' colliders belong to their own bodies

  // Play mode is switched off for this one call and must be restored, or the later switch would be
  // ignored too.
  engine::Engine::Current()->App().SetPlaying(false);
  behavior.SetRagdoll(true);  // ignored outside play
  EXPECT_EQ(behavior.ragdollState, State::Animator);
  engine::Engine::Current()->App().SetPlaying(true);

  // Gives one bone a leftover velocity, so the zero check below tests a real reset and not just an
  // untouched default.
  hips->GetComponent<engine::Rigidbody>()->SetVelocity({1, 2, 3});
  behavior.SetRagdoll(true);
  EXPECT_EQ(behavior.ragdollState, State::Ragdoll);
  for (const auto& bone : behavior.rigidbodies()) {
    EXPECT_FALSE(bone->IsKinematic());
    EXPECT_TRUE(bone->DetectCollisions());
    EXPECT_EQ(bone->Velocity(), Vector3::zero);  // from rest
  }
  EXPECT_TRUE(hips->GetComponent<engine::BoxCollider>()->Enabled());
  EXPECT_TRUE(hips->GetTransform().Find("Spine")->GetComponent<engine::CharacterJoint>()->EnableCollision());
  // Detaching lets the bones fall without the character's transform carrying them; the character's
  // unchanged position below shows the separation works both ways.
  EXPECT_EQ(model->GetTransform().Parent(), nullptr);
  EXPECT_FALSE(animator->Enabled());
  EXPECT_TRUE(mainBody->IsKinematic());
  EXPECT_FALSE(mainCollider->Enabled());

  const float before = hips->GetTransform().Position().y;
  Step(10, 0.02);
  EXPECT_LT(hips->GetTransform().Position().y, before);  // falls on its own
  EXPECT_EQ(character->GetTransform().Position(), Vector3(0, 3, 0));
}

// The ragdoll takes what is active below it when it wakes: a part kept
// inactive (a spare prop, say) is neither collected nor switched.
TEST_F(BaseRagdollBehaviorTest, AnInactivePartBelowTheModelIsLeftOut) {
  character = GameObject::Create("Character");
  character->SetActive(false);
  GameObject* body = Child(*character, "Model");
  GameObject* bone = Child(*body, "Hips");
  GameObject* spare = Child(*body, "Spare");
  spare->SetActive(false);
  // Both bodies start non-kinematic, so a kinematic bone after waking can be put down to the
  // behaviour, and a non-kinematic spare shows it was not touched.
  for (GameObject* part : {bone, spare}) {
    part->AddComponent<engine::Rigidbody>()->SetIsKinematic(false);
    part->AddComponent<engine::BoxCollider>();
  }
  auto* behavior = body->AddComponent<BaseRagdollBehavior>();
  character->SetActive(true);
  ASSERT_EQ(behavior->rigidbodies().size(), 1u);
  EXPECT_EQ(behavior->rigidbodies()[0].Get(), bone->GetComponent<engine::Rigidbody>());
  EXPECT_TRUE(bone->GetComponent<engine::Rigidbody>()->IsKinematic()) << "dormant from wake";
  EXPECT_FALSE(spare->GetComponent<engine::Rigidbody>()->IsKinematic()) << "left alone";
  EXPECT_TRUE(spare->GetComponent<engine::BoxCollider>()->Enabled());
  EXPECT_EQ(behavior->hips.Get(), &bone->GetTransform());
}

TEST_F(BaseRagdollBehaviorTest, ClearedSwitchesLeaveTheMainBodyAlone) {
  BaseRagdollBehavior& behavior = Build();
  // The rig is already awake here, so this also shows that the switches are read when the ragdoll
  // is turned on, not when it wakes.
  behavior.disableParentRigidbody = false;
  behavior.disableParentColliders = false;
  behavior.SetRagdoll(true);
  EXPECT_FALSE(mainBody->IsKinematic());
  EXPECT_TRUE(mainCollider->Enabled());
}

TEST_F(BaseRagdollBehaviorTest, SwitchingOffAtOnceRestoresThePoseAndSnapsToTheGround) {
  Ground(-2);
  BaseRagdollBehavior& behavior = Build(Type::None);
  behavior.SetRagdoll(true);
  // No frame runs between the two switches, so neither physics nor the clip alters this pose. With
  // the model at (0, 2, 0) the hips lie at (0.5, 2.2, 0), and the restored pose checked below must
  // come from SetRagdoll itself.
  Transform& hipsBone = hips->GetTransform();
  hipsBone.SetLocalRotation(Quaternion::Euler(90, 0, 0));
  hipsBone.SetLocalPosition({0.5f, 0.2f, 0});
  behavior.SetRagdoll(false);
  EXPECT_EQ(behavior.ragdollState, State::Animator);
  EXPECT_EQ(hipsBone.LocalRotation(), Quaternion::identity);
  EXPECT_EQ(hipsBone.LocalPosition(), Vector3(0, 1, 0));
  EXPECT_EQ(model->GetTransform().Parent(), &character->GetTransform());
  EXPECT_TRUE(animator->Enabled());
  // The model stands on the ground under the hips; the character keeps its height above the model.
  EXPECT_NEAR(model->GetTransform().Position().y, -2, 1e-4f);
  // Build places the model 1 below the character, so a model at -2 puts the character at -2 + 1 =
  // -1.
  EXPECT_NEAR(character->GetTransform().Position().y, -1, 1e-4f);
  EXPECT_NEAR(model->GetTransform().Position().x, 0.5f, 1e-4f);  // followed the hips horizontally
}

// The weight of the lying pose is f = 1 - elapsed / 0.5, with elapsed still 0 on the first frame.
// The clip holds the hips at identity and the lying pose is 90 degrees away, so the expected angle
// is 90 * f. After 6 frames elapsed is 0.2 and the angle 54; after 13 it is 0.48 and 3.6, just
// under the limit of 4; the 14th reaches 0.52 and ends the blend.
TEST_F(BaseRagdollBehaviorTest, TheBlendRunsFromTheLyingPoseIntoTheAnimationAndThenReattaches) {
  BaseRagdollBehavior& behavior = Build(Type::Smooth);
  behavior.SetRagdoll(true);
  const Quaternion lying = Quaternion::Euler(90, 0, 0);
  hips->GetTransform().SetRotation(lying);
  behavior.SetRagdoll(false);
  EXPECT_EQ(behavior.ragdollState, State::Blend);
  EXPECT_EQ(model->GetTransform().Parent(), nullptr);  // detached until the blend ends

  Step(1, 0.04);  // first frame: f = 1, the lying pose holds over the animated one
  EXPECT_LT(Quaternion::Angle(hips->GetTransform().Rotation(), lying), 0.1f);
  Step(5, 0.04);  // f = 1 - 0.2 / 0.5
  EXPECT_NEAR(Quaternion::Angle(hips->GetTransform().Rotation(), Quaternion::identity), 90 * 0.6f, 0.5f);
  Step(7, 0.04);  // 13 frames: f = 0.04
  EXPECT_EQ(behavior.ragdollState, State::Blend);
  EXPECT_LT(Quaternion::Angle(hips->GetTransform().Rotation(), Quaternion::identity), 4.0f);
  Step(1, 0.04);  // past the duration
  EXPECT_EQ(behavior.ragdollState, State::Animator);
  EXPECT_EQ(model->GetTransform().Parent(), &character->GetTransform());
}

// The head is turned after the ragdoll is on and before it goes off, with no frame between, so the
// direction read at switch-off is exactly the one in the case.
TEST_F(BaseRagdollBehaviorTest, GettingUpPicksTheStateFromTheWayTheHeadFaces) {
  struct Case {
    Vector3 headEuler;
    std::string frontName;
    std::string expected;
  };
  const Case cases[] = {
      {{90, 0, 0}, "Get Up Front", "Get Up Front"},  // face down
      {{-90, 0, 0}, "Get Up Front", "Get Up Back"},  // face up
      {{90, 0, 0}, "", "Stand"},                     // no name: nothing plays
  };
  for (const Case& c : cases) {
    BaseRagdollBehavior& behavior = Build(Type::Animated);
    behavior.frontAnimation = c.frontName;
    behavior.SetRagdoll(true);
    head->GetTransform().SetRotation(Quaternion::Euler(c.headEuler));
    behavior.SetRagdoll(false);
    // The chosen state shows up in the animator after a frame has run.
    Step();
    EXPECT_EQ(Playing(), c.expected) << c.headEuler.x << " '" << c.frontName << "'";
    // Destroying the character alone would leave this model in the scene for the next case.
    engine::Object::DestroyImmediate(model);  // detached while it blends
    engine::Object::DestroyImmediate(character);
  }
}

// The same Smooth type enters Blend when a head exists. Here no frame is stepped after switching
// off, so the Animator state and the restored parent must come from the SetRagdoll call itself.
TEST_F(BaseRagdollBehaviorTest, ABlendWithoutAHeadEndsAtOnce) {
  BaseRagdollBehavior& behavior = Build(Type::Smooth, false);
  behavior.SetRagdoll(true);
  behavior.SetRagdoll(false);
  EXPECT_EQ(behavior.ragdollState, State::Animator);
  EXPECT_EQ(model->GetTransform().Parent(), &character->GetTransform());
}

// The push point is 0.1 above the head, while the spine and hips are about 0.6 and 1.1 away.
// VelocityChange ignores mass, so the pushed bone gains exactly the given 5. Gravity acts along y,
// which is why the checks read z and x.
TEST_F(BaseRagdollBehaviorTest, PushFromMovesOnlyTheNearestBone) {
  BaseRagdollBehavior& behavior = Build();
  behavior.SetRagdoll(true);
  Step(1, 0.02);
  engine::Rigidbody* headBody = head->GetComponent<engine::Rigidbody>();
  engine::Rigidbody* hipsBody = hips->GetComponent<engine::Rigidbody>();
  behavior.PushFrom(head->GetTransform().Position() + Vector3(0, 0.1f, 0), {0, 0, 5}, engine::ForceMode::VelocityChange);
  EXPECT_NEAR(headBody->Velocity().z, 5, 1e-3f);
  EXPECT_NEAR(hipsBody->Velocity().z, 0, 1e-3f);
  // Pushes along x, an axis the first push left alone, so each bone's gain of 1 can be read
  // without subtracting earlier motion.
  behavior.PushAll({1, 0, 0}, engine::ForceMode::VelocityChange);
  EXPECT_NEAR(hipsBody->Velocity().x, 1, 1e-3f);
  EXPECT_NEAR(headBody->Velocity().x, 1, 1e-3f);
}

}  // namespace
}  // namespace vesk::testing
