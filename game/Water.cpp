/*
 * Keeps a list of floating bodies that trigger entries fill and fixed steps work through and thin
 * out. An entry collects the bodies under the collider's root object, then deals with the splash
 * separately, so a collider whose bodies are already tracked can still splash. Each fixed step
 * hands the live bodies to StepBody, whose return value decides whether the entry stays in the
 * list.
 */
#include "game/Water.h"

#include <algorithm>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Physics.h"
#include "framework/debug/DebugDraw.h"
#include "framework/debug/VeskDebug.h"
#include "game/Bubble.h"
#include "game/GameInstance.h"
#include "game/WaterSplash.h"

namespace vesk {

using engine::Rigidbody;
using engine::Vector3;

void Water::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("splash", &Water::splash);
  f.Add("bubble", &Water::bubble);
  f.Add("factor", &Water::factor);
}

void Water::Wake() {
  if (const auto instance = gameInstance()) instance->water = this;
}

float Water::SurfaceHeight() const { return GetTransform().Position().y; }

void Water::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& root = other.GetTransform().Root().GetGameObject();

  for (Rigidbody* body : root.GetComponentsInChildren<Rigidbody>(false)) {
    // Several colliders of one object can enter one after another, and each brings up the same
    // bodies again. This test keeps one list entry, one message and one bubble per body for as
    // long as it is tracked.
    const bool tracked = std::any_of(objects.begin(), objects.end(),
                                     [body](const engine::Handle<Rigidbody>& known) { return known.Get() == body; });
    if (tracked) continue;
    objects.emplace_back(body);
    // Taken before the message goes out, because afterwards only the handle can tell whether the
    // body still exists.
    engine::Handle<Rigidbody> handle(body);
    body->GetGameObject().SendMessage("OnWaterEnter");
    // A handler may have removed the body at once.
    if (handle && bubble) {
      engine::GameObject::Instantiate(*bubble, body->GetTransform().Position(), engine::Quaternion::identity,
                                      &body->GetTransform());
    }
  }

  const std::vector<WaterSplash*> splashes = root.GetComponentsInChildren<WaterSplash>(false);
  if (splashes.empty()) return;

  const engine::Bounds bounds = other.GetBounds();
  VeskDebug::DrawBox(bounds.center, bounds.extents * 0.5f, other.GetTransform().Rotation(), engine::Color::red);
  // Half sizes of 0.5 and 2 with a splash scale of 3 give 0.5 * 3 = 1.5 on all three axes; the
  // depth is not considered.
  const float size = std::min(bounds.extents.x, bounds.extents.y);
  if (!splash) return;
  const Vector3 at(other.GetTransform().Position().x, SurfaceHeight(), other.GetTransform().Position().z);
  auto* copy = dynamic_cast<engine::GameObject*>(Instantiate(splash.Get(), at, splash->GetTransform().Rotation()));
  if (copy != nullptr) copy->GetTransform().SetLocalScale(Vector3(size, size, size) * splashes.front()->scale);
}

void Water::FixedUpdate() {
  const float surface = SurfaceHeight();
  // Walked from the back, so that an erase shifts only entries that have already had their step.
  for (std::size_t i = objects.size(); i-- > 0;) {
    Rigidbody* body = objects[i].Get();
    if (body == nullptr || StepBody(*body, surface)) objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool Water::StepBody(Rigidbody& body, float surface) {
  // A kinematic body stays tracked but gets no force, drag change or exit test until it stops
  // being kinematic.
  if (body.IsKinematic()) return false;
  // With gravity (0, -10, 0) and a factor of 1.1 the lift is (0, 11, 0), a net rise of 1. Applied
  // as an acceleration, it does not depend on the body's mass.
  const Vector3 lift = -engine::Physics::Gravity() * factor;
  const Vector3 centre = body.Position() + body.CenterOfMass();
  // The local centre-of-mass offset added to the world position, as the
  // designers tuned it: not a transformed centre of mass.
  const float height = body.CenterOfMass().y + body.Position().y;

  if (height <= surface) {
    // Drag belongs to the water while a body is tracked: a value set elsewhere is replaced at the
    // next step, and a body that leaves keeps 0.
    if (body.Drag() != 1.0f) body.SetDrag(1.0f);
    body.AddForce(lift, engine::ForceMode::Acceleration);
    if (DebugDraw::IsDebugBuild()) DebugDraw::DrawRay(centre, lift, engine::Color::blue);
    return false;
  }

  if (body.Drag() != 0.0f) body.SetDrag(0.0f);
  if (DebugDraw::IsDebugBuild()) DebugDraw::DrawRay(centre, lift, engine::Color::red);

  bool hasBounds = false;
  engine::Bounds bounds;
  body.GetGameObject().GetComponentsInChildren(_colliders, false);
  for (engine::Collider* collider : _colliders) {
    // Colliders of other bodies further down the hierarchy are left out, so they can't stretch
    // this body's box.
    if (collider->AttachedRigidbody() != &body) continue;
    if (!hasBounds) {
      bounds = collider->GetBounds();
      hasBounds = true;
    } else {
      bounds.Encapsulate(collider->GetBounds());
    }
  }
  // For a box wholly above the water's position the closest point lies on its underside. With the
  // surface at 5, an underside at 5.8 keeps the body tracked and one at 6.2 releases it. The 1
  // unit of slack keeps a bobbing body from leaving and entering anew.
  const Vector3 closest = hasBounds ? bounds.ClosestPoint(GetTransform().Position()) : body.Position();
  if (closest.y <= surface + 1.0f) return false;

  if (Bubble* found = body.GetGameObject().GetComponentInChildren<Bubble>(false)) Destroy(&found->GetGameObject());
  return true;
}

}  // namespace vesk
