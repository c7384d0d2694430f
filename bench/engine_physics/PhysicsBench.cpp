// The cost of one physics step of a scene of 100 dynamic bodies (boxes and
// capsules, two jointed ragdolls of 11 bodies) on a static ground, through
// the engine's adapter (transform sync, write-back and contact events
// included), side by side with the same scene stepped in Bullet directly.
// Both sides settle for 2 s first, so the timed steps see resting contacts.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/common/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;
// 100 steps of 0.02 s give the 2 s of settling; a change to either constant changes that time.
constexpr int kSettleSteps = 100;
// With two ragdolls of 11 parts this makes 100 bodies.
constexpr int kSingles = 78;
// Read by the Bullet side alone. The engine's bodies keep their defaults, so this has to equal the
// engine's default drag for the scenes to match.
constexpr float kAngularDrag = 0.05f;

// Both benchmarks build their bodies from the same list of these, which keeps the scenes alike. A
// parent is an index into that list, and the anchor is an offset from the part's own centre.
struct Part {
  bool box;
  Vector3 position;
  Vector3 size;  // box: full size; capsule: (radius, height, 0)
  int parent;    // -1: none
  Vector3 anchor;
};

// One ragdoll around `origin`: pelvis, chest, head, two arms and two legs
// of two parts each.
std::vector<Part> Ragdoll(const Vector3& origin) {
  // Parents are indices within this ragdoll. Anchors put the joint where limbs meet: a lower arm
  // at 3.15 with anchor 0.175 is jointed at 3.325, which is also the lower end of the upper arm,
  // 3.5 - 0.175.
  std::vector<Part> parts = {
      {true, {0, 3.0f, 0}, {0.4f, 0.3f, 0.25f}, -1, {}},
      {true, {0, 3.45f, 0}, {0.4f, 0.5f, 0.25f}, 0, {0, -0.25f, 0}},
      {false, {0, 3.9f, 0}, {0.12f, 0.35f, 0}, 1, {0, -0.175f, 0}},
      {false, {-0.3f, 3.5f, 0}, {0.08f, 0.35f, 0}, 1, {0, 0.175f, 0}},
      {false, {-0.3f, 3.15f, 0}, {0.08f, 0.35f, 0}, 3, {0, 0.175f, 0}},
      {false, {0.3f, 3.5f, 0}, {0.08f, 0.35f, 0}, 1, {0, 0.175f, 0}},
      {false, {0.3f, 3.15f, 0}, {0.08f, 0.35f, 0}, 5, {0, 0.175f, 0}},
      {false, {-0.12f, 2.6f, 0}, {0.1f, 0.45f, 0}, 0, {0, 0.225f, 0}},
      {false, {-0.12f, 2.15f, 0}, {0.1f, 0.45f, 0}, 7, {0, 0.225f, 0}},
      {false, {0.12f, 2.6f, 0}, {0.1f, 0.45f, 0}, 0, {0, 0.225f, 0}},
      {false, {0.12f, 2.15f, 0}, {0.1f, 0.45f, 0}, 9, {0, 0.225f, 0}},
  };
  for (Part& p : parts) p.position += origin;
  return parts;
}

std::vector<Part> Scene() {
  std::vector<Part> parts;
  for (int i = 0; i < kSingles; ++i) {
    // Integer division and remainder lay out a grid 1.5 apart, wider than any single body, so none
    // overlap at the start. For i = 40 the place is (0, 2.0, 0), and the even index makes it a
    // box. The lowest capsules start with their ends 0.2 above the ground.
    const Vector3 at((i % 9 - 4) * 1.5f, 0.8f + (i % 3) * 1.2f, (i / 9 - 4) * 1.5f);
    parts.push_back(i % 2 == 0 ? Part{true, at, {0.8f, 0.8f, 0.8f}, -1, {}} : Part{false, at, {0.3f, 1.2f, 0}, -1, {}});
  }
  // At x = -10 and 10 the ragdolls stand clear of the grid, whose centres end at 6.
  for (const Vector3& origin : {Vector3(-10, 0, 0), Vector3(10, 0, 0)}) {
    const int base = static_cast<int>(parts.size());
    for (Part p : Ragdoll(origin)) {
      // Turns an index within the ragdoll into one within the scene. The first ragdoll starts at
      // 78 and the second at 89, so parent 3 becomes 81 or 92; -1 must stay as it is.
      if (p.parent >= 0) p.parent += base;
      parts.push_back(p);
    }
  }
  return parts;
}

// Bullet's damping that scales the velocity by (1 - drag × step) per step.
float Damping(float drag) { return 1.0f - std::pow(1.0f - drag * kStep, 1.0f / kStep); }

void BM_EngineAdapter(benchmark::State& state) {
  engine::Engine context;
  engine::GameObject* ground = engine::GameObject::Create("ground");
  ground->GetTransform().SetPosition(Vector3(0, -0.5f, 0));
  // One unit thick and centred at -0.5, so its top is at y = 0. Without a Rigidbody it stays
  // static.
  ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(100, 1, 100));
  const std::vector<Part> parts = Scene();
  std::vector<engine::Rigidbody*> bodies;
  for (const Part& p : parts) {
    engine::GameObject* object = engine::GameObject::Create("part");
    object->GetTransform().SetPosition(p.position);
    if (p.box) {
      object->AddComponent<engine::BoxCollider>()->SetSize(p.size);
    } else {
      auto* capsule = object->AddComponent<engine::CapsuleCollider>();
      capsule->SetRadius(p.size.x);
      capsule->SetHeight(p.size.y);
    }
    // Added for each part in turn, so bodies[i] belongs to parts[i]; the joints below rely on
    // that.
    bodies.push_back(object->AddComponent<engine::Rigidbody>());
  }
  // A second pass, so that all bodies exist before joints connect them. The joint sits on the
  // child and names its parent.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].parent < 0) continue;
    auto* joint = bodies[i]->GetGameObject().AddComponent<engine::CharacterJoint>();
    joint->SetConnectedBody(bodies[parts[i].parent]);
    joint->SetAnchor(parts[i].anchor);
  }
  engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
  for (int i = 0; i < kSettleSteps; ++i) {
    world.Step(kStep);
    world.DeliverEvents();
  }
  // The scene runs on from the settled state and is not reset between iterations.
  for (auto _ : state) {
    world.Step(kStep);
    world.DeliverEvents();
  }
  benchmark::DoNotOptimize(bodies.front()->Position());
}
BENCHMARK(BM_EngineAdapter)->Unit(benchmark::kMicrosecond);

// The baseline: the same shapes, masses, friction, damping, joints and
// limits, without the engine.
void BM_BulletAlone(benchmark::State& state) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // The world keeps pointers to the four objects above, so they are declared first and destroyed
  // after it.
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity(btVector3(0, -9.81f, 0));
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;
  auto box = [&](const btVector3& half) {
    auto shape = std::make_unique<btBoxShape>(half);
    const float smallest = std::min({half.x(), half.y(), half.z()});
    // Half the smallest half extent, held between 0.001 and 0.04. The 0.8 cube gives 0.2, so 0.04
    // is used.
    shape->setMargin(std::min(0.04f, std::max(0.001f, smallest * 0.5f)));
    // Bullet's box stores its half extents less the margin: 0.4 becomes 0.36 plus a 0.04 margin,
    // and the outer faces stay at the asked size.
    shape->setImplicitShapeDimensions(half - btVector3(1, 1, 1) * shape->getMargin());
    shapes.push_back(std::move(shape));
    // The vector owns the shape; the plain pointer stays valid as the vector grows, since only the
    // owning pointers move.
    return shapes.back().get();
  };
  btCollisionObject ground;
  ground.setCollisionShape(box(btVector3(50, 0.5f, 50)));
  ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  ground.setFriction(0.6f);
  world.addCollisionObject(&ground);
  const std::vector<Part> parts = Scene();
  for (const Part& p : parts) {
    btCollisionShape* shape = nullptr;
    if (p.box) {
      shape = box(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f);
    } else {
      // Bullet's capsule takes the length between the cap centres, not the full height: 1.2 with
      // radius 0.3 becomes 0.6.
      shapes.push_back(std::make_unique<btCapsuleShape>(p.size.x, p.size.y - 2 * p.size.x));
      shape = shapes.back().get();
    }
    btVector3 inertia;
    shape->calculateLocalInertia(1.0f, inertia);
    // Without a motion state the body takes its start from the info's transform, set on the next
    // line.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(btVector3(p.position.x, p.position.y, p.position.z));
    auto body = std::make_unique<btRigidBody>(info);
    body->setFriction(0.6f);
    body->setRestitution(0.0f);
    // Bullet raises (1 - damping) to the step time. For drag 0.05 Damping gives about 0.0488,
    // which scales the spin by 0.999 in a step of 0.02 s.
    body->setDamping(0.0f, Damping(kAngularDrag));
    // Resting bodies would otherwise fall asleep and drop out of the timed steps.
    body->forceActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
  }
  constexpr float kDegrees = static_cast<float>(SIMD_PI / 180.0);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].parent < 0) continue;
    const Part& p = parts[i];
    const Part& q = parts[p.parent];
    const btVector3 anchor(p.anchor.x, p.anchor.y, p.anchor.z);
    const btTransform frameChild(btQuaternion::getIdentity(), anchor);
    // All parts start unrotated, so adding and subtracting positions is enough to express one
    // world point in both bodies' frames. For a lower arm, 3.325 - 3.5 gives -0.175 in the upper
    // arm.
    const btVector3 world_anchor = btVector3(p.position.x, p.position.y, p.position.z) + anchor;
    const btTransform frameParent(btQuaternion::getIdentity(),
                                  world_anchor - btVector3(q.position.x, q.position.y, q.position.z));
    auto joint = std::make_unique<btGeneric6DofConstraint>(*bodies[p.parent], *bodies[i], frameParent, frameChild,
                                                           true);
    // Equal lower and upper limits lock an axis, so the parts can turn about the anchor but not
    // pull away from it.
    joint->setLinearLowerLimit(btVector3(0, 0, 0));
    joint->setLinearUpperLimit(btVector3(0, 0, 0));
    // Limits are in radians. The engine side sets none of its own, so these have to match its
    // joint's defaults.
    joint->setAngularLowerLimit(btVector3(-70 * kDegrees, -40 * kDegrees, -40 * kDegrees));
    joint->setAngularUpperLimit(btVector3(20 * kDegrees, 40 * kDegrees, 40 * kDegrees));
    // True turns off collisions between the two joined bodies, which meet at the joint and would
    // push each other apart when it bends.
    world.addConstraint(joint.get(), true);
    joints.push_back(std::move(joint));
  }
  // With 0 substeps Bullet advances by exactly the time given, one step per call, instead of
  // saving time up for fixed substeps.
  for (int i = 0; i < kSettleSteps; ++i) world.stepSimulation(kStep, 0, kStep);
  for (auto _ : state) world.stepSimulation(kStep, 0, kStep);
  benchmark::DoNotOptimize(bodies.front()->getWorldTransform());
  // The joints and bodies are declared after the world and so are destroyed before it; they are
  // taken out here so it holds no dangling pointers. Joints go first, as they refer to the bodies.
  for (auto& joint : joints) world.removeConstraint(joint.get());
  for (auto& body : bodies) world.removeRigidBody(body.get());
  world.removeCollisionObject(&ground);
}
// Keep the unit the same as for the engine's run: the reporter divides times already converted to
// each run's unit.
BENCHMARK(BM_BulletAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The goal is only printed; missing it does not change the exit code. Times of 240 and 200 print
  // 1.20x.
  if (const auto ratio = reporter.Ratio("BM_EngineAdapter", "BM_BulletAlone")) {
    std::printf("engine adapter / Bullet alone: %.2fx (goal: at most 1.2x)\n", *ratio);
  }
  benchmark::Shutdown();
  return 0;
}
