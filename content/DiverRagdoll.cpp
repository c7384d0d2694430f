#include "content/DiverRagdoll.h"

#include <array>
#include <cstddef>
#include <string>

#include "characters/abilities/BaseRagdollBehavior.h"
#include "content/Palette.h"
#include "content/SharedLooks.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Avatar.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SoftJointLimit.h"
#include "engine/rendering/MeshRenderer.h"

namespace content {

namespace {

using engine::HumanBodyBones;
using engine::Vector3;

constexpr const char* kObstacleLayerName = "Obstacle";

// How a part is drawn.
enum class Look { None, Suit, Skin, Hand, Foot };

// One bone of the model. Positions are local to the parent bone (the model
// for the hips), metres; the capsule runs along the bone's y axis around
// `centre`. A bone with a mass carries a body, its capsule and, below the
// hips, a joint to the nearest body above it: twist about the bone's x axis
// (bending forward and back) between `lowTwist` and `highTwist`, swing about
// its own length (`swing1`) and sideways (`swing2`), degrees.
struct Part {
  const char* name;
  HumanBodyBones bone;
  int parent;  // index in kParts, -1 for the model
  Vector3 local;
  float mass;  // 0: a plain bone
  float radius;
  float height;
  float centre;
  float lowTwist, highTwist, swing1, swing2;
  Look look;
};

// A 1.8 m diver standing on its origin, facing +z, arms down, the right
// side on +x. Heights of the joints: hips 0.95, spine 1.09, neck 1.59,
// shoulders 1.45, elbows 1.13, wrists 0.83, hip joints 0.85, knees 0.41,
// ankles 0.02; each capsule stops short of its joined neighbour's.
constexpr std::array<Part, engine::kHumanBodyBoneCount> kParts = {{
    {"Hips", HumanBodyBones::Hips, -1, {0.0f, 0.95f, 0.0f}, 2.5f, 0.12f, 0.24f, 0.02f, 0, 0, 0, 0, Look::Suit},
    {"Spine", HumanBodyBones::Spine, 0, {0.0f, 0.14f, 0.0f}, 3.0f, 0.16f, 0.40f, 0.22f, -20, 20, 10, 10, Look::Suit},
    {"Head", HumanBodyBones::Head, 1, {0.0f, 0.50f, 0.0f}, 1.2f, 0.13f, 0.26f, 0.07f, -40, 40, 30, 30, Look::Skin},
    {"LeftShoulder", HumanBodyBones::LeftShoulder, 1, {-0.20f, 0.36f, 0.0f}, 0, 0, 0, 0, 0, 0, 0, 0, Look::None},
    {"LeftArm", HumanBodyBones::LeftUpperArm, 3, {-0.05f, 0.0f, 0.0f}, 0.8f, 0.055f, 0.30f, -0.15f, -80, 80, 20, 70,
     Look::Suit},
    {"LeftForeArm", HumanBodyBones::LeftLowerArm, 4, {0.0f, -0.32f, 0.0f}, 0.6f, 0.05f, 0.28f, -0.14f, -80, 5, 5, 5,
     Look::Skin},
    {"LeftHand", HumanBodyBones::LeftHand, 5, {0.0f, -0.30f, 0.0f}, 0, 0, 0, 0, 0, 0, 0, 0, Look::Hand},
    {"RightShoulder", HumanBodyBones::RightShoulder, 1, {0.20f, 0.36f, 0.0f}, 0, 0, 0, 0, 0, 0, 0, 0, Look::None},
    {"RightArm", HumanBodyBones::RightUpperArm, 7, {0.05f, 0.0f, 0.0f}, 0.8f, 0.055f, 0.30f, -0.15f, -80, 80, 20, 70,
     Look::Suit},
    {"RightForeArm", HumanBodyBones::RightLowerArm, 8, {0.0f, -0.32f, 0.0f}, 0.6f, 0.05f, 0.28f, -0.14f, -80, 5, 5, 5,
     Look::Skin},
    {"RightHand", HumanBodyBones::RightHand, 9, {0.0f, -0.30f, 0.0f}, 0, 0, 0, 0, 0, 0, 0, 0, Look::Hand},
    {"LeftUpLeg", HumanBodyBones::LeftUpperLeg, 0, {-0.10f, -0.10f, 0.0f}, 1.5f, 0.075f, 0.42f, -0.23f, -70, 30, 10, 30,
     Look::Suit},
    {"LeftLeg", HumanBodyBones::LeftLowerLeg, 11, {0.0f, -0.44f, 0.0f}, 1.0f, 0.065f, 0.36f, -0.20f, -5, 80, 5, 5,
     Look::Skin},
    {"LeftFoot", HumanBodyBones::LeftFoot, 12, {0.0f, -0.39f, 0.0f}, 0, 0, 0, 0, 0, 0, 0, 0, Look::Foot},
    {"RightUpLeg", HumanBodyBones::RightUpperLeg, 0, {0.10f, -0.10f, 0.0f}, 1.5f, 0.075f, 0.42f, -0.23f, -70, 30, 10,
     30, Look::Suit},
    {"RightLeg", HumanBodyBones::RightLowerLeg, 14, {0.0f, -0.44f, 0.0f}, 1.0f, 0.065f, 0.36f, -0.20f, -5, 80, 5, 5,
     Look::Skin},
    {"RightFoot", HumanBodyBones::RightFoot, 15, {0.0f, -0.39f, 0.0f}, 0, 0, 0, 0, 0, 0, 0, 0, Look::Foot},
}};

constexpr float kHandSize = 0.11f;
constexpr Vector3 kFootSize{0.10f, 0.06f, 0.22f};

// The context's humanoid map of the model: one asset shared by every diver
// and kept for the context's life (made again when destroyed).
struct AvatarStore {
  engine::Handle<engine::Avatar> avatar;
};

engine::Avatar* SharedAvatar() {
  AvatarStore& store = engine::Engine::Current()->State<AvatarStore>();
  if (!store.avatar) {
    auto* avatar = engine::Object::Create<engine::Avatar>("Diver Avatar");
    avatar->isHuman = true;
    for (const Part& part : kParts) avatar->human.push_back(engine::HumanBone{part.bone, part.name});
    store.avatar = engine::Handle<engine::Avatar>(avatar);
  }
  return store.avatar.Get();
}

void AddLook(engine::Transform& bone, const Part& part, const engine::Color& suit) {
  const std::string name = std::string(part.name) + " Look";
  switch (part.look) {
    case Look::None:
      return;
    case Look::Suit:
    case Look::Skin: {
      const float across = 2.0f * part.radius;
      SharedLooks::AddShape(bone, name, SharedLooks::Capsule(), part.look == Look::Suit ? suit : Palette::kSkin,
                            {0.0f, part.centre, 0.0f}, {across, part.height / SharedLooks::kCapsuleHeight, across});
      return;
    }
    case Look::Hand:
      SharedLooks::AddShape(bone, name, SharedLooks::Sphere(), Palette::kSkin, {}, {kHandSize, kHandSize, kHandSize});
      return;
    case Look::Foot:
      SharedLooks::AddShape(bone, name, SharedLooks::Box(), Palette::kSkin,
                            {0.0f, kFootSize.y * 0.5f, kFootSize.z * 0.25f}, kFootSize);
      return;
  }
}

}  // namespace

DiverRagdoll& DiverRagdoll::Build(engine::GameObject& diver, const engine::Color& color) {
  engine::GameObject* body = engine::GameObject::Create(kModelName);
  body->GetTransform().SetParent(&diver.GetTransform(), false);
  body->AddComponent<engine::Animator>()->SetAvatar(SharedAvatar());

  std::array<engine::GameObject*, kParts.size()> bones{};
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    const Part& part = kParts[i];
    engine::GameObject* bone = engine::GameObject::Create(part.name);
    bones[i] = bone;
    engine::Transform& parent = part.parent < 0 ? body->GetTransform() : bones[part.parent]->GetTransform();
    bone->GetTransform().SetParent(&parent, false);
    bone->GetTransform().SetLocalPosition(part.local);
    AddLook(bone->GetTransform(), part, color);
    if (part.mass <= 0.0f) continue;

    SetObstacle(*bone);
    bone->AddComponent<engine::Rigidbody>()->SetMass(part.mass);
    auto* capsule = bone->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(part.radius);
    capsule->SetHeight(part.height);
    capsule->SetCenter({0.0f, part.centre, 0.0f});
    if (part.parent < 0) continue;
    int above = part.parent;
    while (kParts[static_cast<std::size_t>(above)].mass <= 0.0f) above = kParts[static_cast<std::size_t>(above)].parent;
    auto* joint = bone->AddComponent<engine::CharacterJoint>();
    joint->SetConnectedBody(bones[static_cast<std::size_t>(above)]->GetComponent<engine::Rigidbody>());
    joint->SetLowTwistLimit({part.lowTwist});
    joint->SetHighTwistLimit({part.highTwist});
    joint->SetSwing1Limit({part.swing1});
    joint->SetSwing2Limit({part.swing2});
  }
  // Added last: it finds its parts through the animator's map when it wakes
  // and leaves the bodies dormant.
  body->AddComponent<vesk::BaseRagdollBehavior>();

  SetObstacle(diver);
  auto* self = diver.AddComponent<DiverRagdoll>();
  self->model = body;
  return *self;
}

void DiverRagdoll::Dress(engine::GameObject& diver, const engine::Color& color) {
  const DiverRagdoll* self = diver.GetComponent<DiverRagdoll>();
  const engine::GameObject* body = self != nullptr ? self->model.Get() : nullptr;
  const engine::Animator* animator = body != nullptr ? body->GetComponent<engine::Animator>() : nullptr;
  if (animator == nullptr) return;
  for (const Part& part : kParts) {
    if (part.look != Look::Suit) continue;
    const engine::Transform* bone = animator->GetBoneTransform(part.bone);
    const engine::Transform* look = bone != nullptr ? bone->Find(std::string(part.name) + " Look") : nullptr;
    auto* renderer = look != nullptr ? look->GetGameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    if (renderer != nullptr) renderer->SetSharedMaterial(SharedLooks::Lit(color));
  }
}

void DiverRagdoll::SetObstacle(engine::GameObject& object) {
  engine::Layers& layers = engine::Layers::Current();
  if (layers.NameToLayer(kObstacleLayerName) < 0) layers.SetLayerName(kObstacleLayer, kObstacleLayerName);
  object.SetLayer(layers.NameToLayer(kObstacleLayerName));
}

void DiverRagdoll::MarkObstacle(engine::GameObject& boxShape, float bottom) {
  auto* box = boxShape.AddComponent<engine::BoxCollider>();
  box->SetCenter({0.0f, (bottom + 0.5f) * 0.5f, 0.0f});
  box->SetSize({1.0f, 0.5f - bottom, 1.0f});
  SetObstacle(boxShape);
}

void DiverRagdoll::OnRemoved() {
  engine::GameObject* body = model.Get();
  if (body == nullptr || body->IsDestroyPending()) return;
  for (const engine::Transform* at = &body->GetTransform(); at != nullptr; at = at->Parent()) {
    if (at == &GetTransform()) return;  // still under the diver: goes with its tree
  }
  Destroy(body);
}

}  // namespace content
