#pragma once
// The diver's jointed body: a model under the diver ("Body", with a
// humanoid animator and the ragdoll switch) whose hips, spine, head, arms
// and legs are capsule bodies joined by character joints, each drawn by a
// shape of its own; shoulders, hands and feet are plain bones that ride on
// their limbs. The bodies lie dormant (kinematic, colliders off) and move
// with the diver while it aims and flips; the ragdoll ability hands them to
// physics when the diver hits an obstacle or the goal target finishes it.
//
// At rest the capsules of two joined bodies never overlap: joined bodies
// collide with each other once the ragdoll is on.
//
// This component sits on the diver. A ragdoll leaves the diver (its model
// becomes a root of the scene), so when the diver goes (its platform
// removes it after the respawn, or the level unloads) the component takes
// the model with it; a model still under the diver goes with the diver's
// tree anyway.
//
// Obstacles: objects in the layer "Obstacle" ragdoll a diver that hits
// them. The diver and its body parts are obstacles to the other diver;
// MarkObstacle makes a level's solid unit-box shape one.
//
// Ownership: the scene owns every object; the component keeps a weak handle
// to the model. Thread: main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
}

namespace content {

class DiverRagdoll : public engine::Component {
 public:
  static constexpr const char* kModelName = "Body";
  // The layer the game names "Obstacle"; no other layer of the shipped game
  // has a name.
  static constexpr int kObstacleLayer = 9;

  // The model under the diver; set by Build.
  engine::Handle<engine::GameObject> model;

  static void DeclareFields(engine::FieldListBuilder& f) { f.Add("model", &DiverRagdoll::model); }

  // Builds the model under `diver` (standing with its feet on the diver's
  // origin, facing its +z), drawn in `color` with skin-coloured head and
  // hands, and adds this component to the diver.
  static DiverRagdoll& Build(engine::GameObject& diver, const engine::Color& color);
  // Recolours the suit of the diver's model (the head, forearms, lower legs,
  // hands and feet keep the skin colour); nothing without a model.
  static void Dress(engine::GameObject& diver, const engine::Color& color);
  // Puts `object` in the obstacle layer (naming the layer first when it has
  // no name yet).
  static void SetObstacle(engine::GameObject& object);
  // A unit-box shape (SharedLooks::AddShape with the box mesh) becomes solid
  // and an obstacle: a box collider filling it from the local height
  // `bottom` up to its top (-0.5: all of it), in the obstacle layer.
  static void MarkObstacle(engine::GameObject& boxShape, float bottom = -0.5f);

 protected:
  void OnRemoved() override;
};

}  // namespace content
