/*
 * Checks which collision and trigger events are delivered, in which step, in what order and to
 * which objects. Recorders attached before stepping collect the events, and the tests then compare
 * kinds, step numbers, names and contacts with what the poses call for. Two tests use listeners
 * that destroy objects from inside a callback, so delivery must survive objects vanishing while it
 * runs.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// Records the mover's x at the start of each fixed step, before physics.
class PositionProbe : public Behaviour {
 public:
  // Must be set before the first step, because FixedUpdate reads it without a null check.
  Rigidbody* body = nullptr;
  std::vector<float> xs;

 protected:
  // One entry per fixed step, so xs[k - 1] is the position that step k started from.
  void FixedUpdate() override { xs.push_back(body->Position().x); }
};

using CollisionEventsTest = PhysicsTest;

TEST_F(CollisionEventsTest, TriggerReportsEnterStayExitInTheStepsOfTheOverlap) {
  BoxCollider* zone = Box("zone", Vector3::zero, Vector3(2, 2, 2));
  zone->SetIsTrigger(true);
  EventRecorder* zoneEvents = Recorder(zone->GetGameObject());
  // The ball moves 5 * 0.02 = 0.1 per step, and the odd 0.05 in its start keeps each sampled x at
  // least 0.05 away from the limits at -1.5 and 1.5, where rounding could change the result. It is
  // first inside at -1.45 in step 17 and first outside again at 1.55 in step 47.
  Rigidbody* mover = Ball("mover", Vector3(-3.05f, 0, 0), 0.5f, false);
  EventRecorder* moverEvents = Recorder(mover->GetGameObject());
  auto* probe = mover->GetGameObject().AddComponent<PositionProbe>();
  probe->body = mover;
  mover->SetVelocity(Vector3(5, 0, 0));
  Step(60);

  // Expected from the poses the steps started from: overlapping while the
  // sphere's centre is within 1.5 of the box's centre along x.
  ASSERT_EQ(probe->xs.size(), 60u);
  // Step numbers start at 1, so slot 0 stays empty and the index is the step itself.
  std::vector<std::string> expected(61);
  bool inside = false;
  for (int step = 1; step <= 60; ++step) {
    const bool now = std::fabs(probe->xs[step - 1]) < 1.5f;
    // The previous step's state picks the event: Enter in step 17, Stay in steps 18 to 46, Exit in
    // step 47, and an empty string elsewhere.
    if (now) expected[step] = inside ? "TriggerStay" : "TriggerEnter";
    else if (inside) expected[step] = "TriggerExit";
    inside = now;
  }
  for (EventRecorder* recorder : {zoneEvents, moverEvents}) {
    std::vector<std::string> got(61);
    for (const auto& e : recorder->events) {
      // Events of one step would overwrite each other in the table, so a second one has to fail
      // here.
      ASSERT_TRUE(got[e.step].empty()) << "two events in step " << e.step;
      got[e.step] = e.kind;
    }
    for (int step = 1; step <= 60; ++step) {
      EXPECT_EQ(got[step], expected[step]) << "step " << step << " x " << probe->xs[step - 1];
    }
    EXPECT_EQ(recorder->Count("TriggerEnter"), 1);
    EXPECT_EQ(recorder->Count("TriggerExit"), 1);
    EXPECT_EQ(recorder->Count("CollisionEnter"), 0);
  }
  EXPECT_EQ(zoneEvents->events.front().other, "mover");
  EXPECT_EQ(moverEvents->events.front().other, "zone");
}

TEST_F(CollisionEventsTest, EventsOfOneStepArriveInTheOrderTheCollidersWereMade) {
  // Twelve bodies start inside one trigger: the zone hears them in the order
  // they were made, whatever order the contact table keeps its pairs in.
  BoxCollider* zone = Box("zone", Vector3::zero, Vector3(40, 2, 40));
  zone->SetIsTrigger(true);
  EventRecorder* zoneEvents = Recorder(zone->GetGameObject());
  std::vector<std::string> made;
  for (int i = 0; i < 12; ++i) {
    made.push_back("ball " + std::to_string(i));
    // Centres run from -16.5 to 16.5 in steps of 3, so the balls of diameter 1 do not touch each
    // other and all fit in the zone's half width of 20.
    Ball(made.back(), Vector3(-16.5f + 3.0f * i, 0, 0), 0.5f, false);
  }
  Step();
  std::vector<std::string> heard;
  for (const auto& e : zoneEvents->events) {
    if (e.kind == "TriggerEnter") heard.push_back(e.other);
  }
  EXPECT_EQ(heard, made);
}

TEST_F(CollisionEventsTest, LandingBodyGetsEnterThenStayWithUpwardContacts) {
  Box("ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  Rigidbody* ball = Ball("ball", Vector3(0, 2, 0));
  EventRecorder* events = Recorder(ball->GetGameObject());
  Step(100);
  // Fatal, because front() and back() below need a filled list.
  ASSERT_GE(events->events.size(), 2u);
  EXPECT_EQ(events->events.front().kind, "CollisionEnter");
  EXPECT_EQ(events->events.front().other, "ground");
  EXPECT_GE(events->events.front().contacts, 1u);
  // The normal points from the ground towards the listening ball, hence up.
  EXPECT_GT(events->events.front().normal.y, 0.99f);
  EXPECT_EQ(events->Count("CollisionEnter"), 1);
  EXPECT_EQ(events->Count("CollisionExit"), 0);
  EXPECT_EQ(events->events.back().kind, "CollisionStay");
  // The ground's top is at -0.5 + 0.5 = 0, so the ball rests at its radius.
  EXPECT_NEAR(ball->Position().y, 0.5f, 0.05f);
  // Lifted away: one exit.
  ball->SetPosition(Vector3(0, 5, 0));
  Step();
  EXPECT_EQ(events->Count("CollisionExit"), 1);
}

TEST_F(CollisionEventsTest, BodyObjectHearsItsChildColliders) {
  Box("ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  GameObject* diver = Object("diver", Vector3(0, 2, 0));
  auto* body = diver->AddComponent<Rigidbody>();
  GameObject* foot = Object("foot", Vector3(0, 1.5f, 0), diver);
  // The diver has no collider of its own, so what its recorder hears can only come through the
  // foot.
  foot->AddComponent<SphereCollider>()->SetRadius(0.25f);
  EventRecorder* onBody = Recorder(*diver);
  EventRecorder* onFoot = Recorder(*foot);
  auto* disabled = Recorder(*diver);
  // Shares the object with an enabled recorder, which shows that being disabled is what silences
  // it.
  disabled->SetEnabled(false);
  Step(60);
  EXPECT_EQ(foot->GetComponent<SphereCollider>()->AttachedRigidbody(), body);
  EXPECT_EQ(onBody->Count("CollisionEnter"), 1);
  EXPECT_EQ(onFoot->Count("CollisionEnter"), 1);
  EXPECT_TRUE(disabled->events.empty());
}

TEST_F(CollisionEventsTest, IgnoredLayerPairNeverTouches) {
  BoxCollider* ground = Box("ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  ground->GetGameObject().SetLayer(9);
  Rigidbody* ball = Ball("ball", Vector3(0, 1, 0));
  ball->GetGameObject().SetLayer(8);
  Physics::IgnoreLayerCollision(8, 9);
  // Asked with the layers swapped, since an ignored pair has no order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EventRecorder* events = Recorder(ball->GetGameObject());
  Step(50);
  EXPECT_TRUE(events->events.empty());
  // One second of free fall is about 4.9 m, which takes the ball from y = 1 well past the ground.
  EXPECT_LT(ball->Position().y, -2.0f);
}

TEST_F(CollisionEventsTest, HooksMayDestroyWhatTheyTouch) {
  class Eater : public Behaviour, public CollisionListener {
   public:
    // Destroys the other side in the middle of delivery, although ball a also carries a recorder
    // that may be due an event from the same overlap.
    void OnTriggerEnter(Collider& other) override { Object::DestroyImmediate(&other.GetGameObject()); }
  };
  BoxCollider* mouth = Box("mouth", Vector3::zero, Vector3(4, 4, 4));
  mouth->SetIsTrigger(true);
  mouth->GetGameObject().AddComponent<Eater>();
  Rigidbody* a = Ball("a", Vector3(0, 0, 0), 0.5f, false);
  EventRecorder* aEvents = Recorder(a->GetGameObject());
  Ball("b", Vector3(1, 0, 0), 0.5f, false);
  Step(3);
  EXPECT_EQ(GameObject::Find("a"), nullptr);
  EXPECT_EQ(GameObject::Find("b"), nullptr);
  (void)aEvents;
}

TEST_F(CollisionEventsTest, HookMayDestroyItsOwnObject) {
  class Quitter : public Behaviour, public CollisionListener {
   public:
    // Takes away the listener itself, its object and the recorder beside it while the event is
    // being handed out.
    void OnCollisionEnter(const Collision&) override { Object::DestroyImmediate(&GetGameObject()); }
  };
  Box("ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  // The ball starts only 0.1 above the ground, so 20 steps (0.4 s) are enough for it to land.
  Rigidbody* ball = Ball("ball", Vector3(0, 0.6f, 0));
  ball->GetGameObject().AddComponent<Quitter>();
  Recorder(ball->GetGameObject());
  Step(20);
  EXPECT_EQ(GameObject::Find("ball"), nullptr);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(CollisionEventsTest, TriggersNeedABodyOnOneSideKinematicIncluded) {
  BoxCollider* zone = Box("zone", Vector3::zero, Vector3(4, 4, 4));
  zone->SetIsTrigger(true);
  EventRecorder* events = Recorder(zone->GetGameObject());
  Box("wall", Vector3::zero, Vector3::one);
  // Zone and wall both lack a body, so their overlap reports nothing.
  Step(2);
  EXPECT_TRUE(events->events.empty());
  Rigidbody* platform = Ball("platform", Vector3(0, 1, 0));
  platform->SetIsKinematic(true);
  // The first of these steps gives the Enter and the second the Stay.
  Step(2);
  EXPECT_EQ(events->Count("TriggerEnter"), 1);
  EXPECT_EQ(events->Count("TriggerStay"), 1);
  EXPECT_EQ(events->events.front().other, "platform");
}

}  // namespace
}  // namespace engine::testing
