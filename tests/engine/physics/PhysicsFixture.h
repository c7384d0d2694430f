/*
 * Supplies the shared base for the physics tests: a fixture that owns an engine and drives it
 * frame by frame, and a component that logs physics events. The fixture counts its steps and hands
 * each recorder a pointer to that counter, so an event carries the number of the step it arrived
 * in. The building helpers return raw pointers into the scene, which turn stale once a test
 * destroys the object.
 */
#pragma once
// A fresh engine context with a manual clock for physics tests: objects are
// built with small helpers and time moves one fixed step (0.02 s) per frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {

// Has to equal the engine's fixed time step, or a frame would not run exactly one fixed step.
inline constexpr float kStep = 0.02f;

// Records every physics event it receives, with the fixed step it came in.
class EventRecorder : public Behaviour, public CollisionListener {
 public:
  struct Event {
    std::string kind;
    int step = 0;
    // The name is kept as a string and not as a pointer, so events can still be read after the
    // other object is destroyed.
    std::string other;
    std::size_t contacts = 0;
    Vector3 normal;
  };
  std::vector<Event> events;
  // Points at the fixture's counter. While it is null, events are logged with step 0.
  int* stepCounter = nullptr;

  int Count(const std::string& kind) const {
    int n = 0;
    for (const Event& e : events) n += e.kind == kind ? 1 : 0;
    return n;
  }
  void OnCollisionEnter(const Collision& c) override { Record("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Record("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Record("CollisionExit", c); }
  void OnTriggerEnter(Collider& other) override { RecordTrigger("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { RecordTrigger("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { RecordTrigger("TriggerExit", other); }

 private:
  void Record(const std::string& kind, const Collision& c) {
    Event e{kind, stepCounter ? *stepCounter : 0, c.gameObject->Name(), c.contacts.size(), Vector3::zero};
    // A collision without contacts keeps the zero normal, as trigger events do.
    if (!c.contacts.empty()) e.normal = c.contacts.front().normal;
    events.push_back(e);
  }
  void RecordTrigger(const std::string& kind, Collider& other) {
    events.push_back(Event{kind, stepCounter ? *stepCounter : 0, other.GetGameObject().Name(), 0, Vector3::zero});
  }
};

// GoogleTest builds a new fixture for each test, so each starts with its own engine and a count of
// 0. The test files alias this class to get their own suite names.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : engine(std::make_unique<Engine>()) {}

  // One frame of exactly one fixed step.
  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) {
      // Counted before the frame runs, so events from the first step carry 1.
      ++steps;
      engine->StepFrame(kStep);
    }
  }

  GameObject* Object(const std::string& name, const Vector3& position = Vector3::zero, GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name);
    if (parent != nullptr) object->GetTransform().SetParent(&parent->GetTransform(), false);
    // Set after parenting and in world space, so the parent's pose does not shift it: a child
    // asked for at y = 2 under a parent at y = 1 ends up at 2, not 3.
    object->GetTransform().SetPosition(position);
    return object;
  }
  BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size,
                   GameObject* parent = nullptr) {
    // Adds no body, so the box is static unless an object above it has one.
    auto* box = Object(name, position, parent)->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  Rigidbody* Ball(const std::string& name, const Vector3& position, float radius = 0.5f, bool gravity = true) {
    GameObject* object = Object(name, position);
    object->AddComponent<SphereCollider>()->SetRadius(radius);
    auto* body = object->AddComponent<Rigidbody>();
    body->SetUseGravity(gravity);
    return body;
  }
  EventRecorder* Recorder(GameObject& object) {
    auto* recorder = object.AddComponent<EventRecorder>();
    recorder->stepCounter = &steps;
    return recorder;
  }

  std::unique_ptr<Engine> engine;
  int steps = 0;
};

}  // namespace engine::testing
