/*
 * Tests components that turn lifecycle, collision and trigger notices into a bindable scene event
 * and an optional named message. Most tests attach a listener, run fixed-step frames and compare
 * the steps in which it fired with an independent recorder or a table. Others call Invoke directly
 * to check the order of bound calls, callbacks and message. Small physics scenes are built by the
 * fixture's helpers, and tests that loop over cases destroy their scene after each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/FieldJson.h"
#include "framework/listeners/OnCollisionListener.h"
#include "framework/listeners/OnDestroyListener.h"
#include "framework/listeners/OnDisableListener.h"
#include "framework/listeners/OnEnableListener.h"
#include "framework/listeners/OnStartListener.h"
#include "framework/listeners/OnTriggerListener.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Counts the scene messages of one name that reach its object.
class MessageCounter : public engine::Behaviour {
 public:
  explicit MessageCounter(std::string name = "Hit") {
    RegisterMessage(name, [this](const std::any&) { ++count; });
  }
  int count = 0;
};

// The engine's own record of the physics notices of its object, by step.
class NoticeRecorder : public engine::Behaviour, public engine::CollisionListener {
 public:
  // Points at the fixture's step counter and is read in every notice, so it must be set before the
  // first physics step. Recorder() does this.
  const int* step = nullptr;
  std::vector<int> enter, stay, exit;
  // Collision and trigger notices share the same three lists, so an object under test should take
  // part in only one of the two kinds.
  void OnCollisionEnter(const engine::Collision&) override { enter.push_back(*step); }
  void OnCollisionStay(const engine::Collision&) override { stay.push_back(*step); }
  void OnCollisionExit(const engine::Collision&) override { exit.push_back(*step); }
  void OnTriggerEnter(engine::Collider&) override { enter.push_back(*step); }
  void OnTriggerStay(engine::Collider&) override { stay.push_back(*step); }
  void OnTriggerExit(engine::Collider&) override { exit.push_back(*step); }
  // Indexes follow the order Enter, Stay, Exit, which lets a listener's enum value be cast and
  // passed in directly.
  const std::vector<int>& Of(int kind) const { return kind == 0 ? enter : kind == 1 ? stay : exit; }
};

// Builds a mask with one bit per layer: layers 4 and 9 give 16 + 512 = 528. Layer numbers must lie
// between 0 and 31, as the shift is on 32 bits.
constexpr LayerMask Layers(std::initializer_list<int> layers) {
  std::uint32_t bits = 0;
  for (int layer : layers) bits |= 1u << layer;
  return MaskFromBits(bits);
}

// Owns the engine and counts its frames. That count is the shared clock by which listeners and
// recorders note when something happened.
class Listeners : public ::testing::Test {
 protected:
  Listeners() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
  }
  ~Listeners() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // One frame of exactly one fixed step (the engine's 0.02 s).
  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) {
      // Counted before the frame runs, so notices raised in the first frame are recorded as step
      // 1.
      ++step;
      engine->StepFrame(0.02);
    }
  }
  GameObject* Object(const std::string& name, const Vector3& position, GameObject* parent = nullptr, int layer = 0) {
    GameObject* object = GameObject::Create(name);
    if (parent != nullptr) object->GetTransform().SetParent(&parent->GetTransform(), false);
    // Set after parenting, so the given position holds for a child as well and is not shifted by
    // its parent.
    object->GetTransform().SetPosition(position);
    object->SetLayer(layer);
    return object;
  }
  // A static box (no body) whose top face is at y = 0.
  GameObject* Ground(int layer = 9) {
    // Centred half a unit down with a height of 1, which puts the top face at 0.
    GameObject* ground = Object("ground", Vector3(0, -0.5f, 0), nullptr, layer);
    ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(20, 1, 20));
    return ground;
  }
  // A ball body resting on the ground from the first step.
  GameObject* Ball(int layer = 8) {
    // The radius is 0.5 and the centre is at 0.49, so the ball overlaps the ground by 0.01 and
    // touches it in the first step without having to fall.
    GameObject* ball = Object("ball", Vector3(0, 0.49f, 0), nullptr, layer);
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    ball->AddComponent<engine::Rigidbody>();
    return ball;
  }
  NoticeRecorder* Recorder(GameObject& object) {
    auto* recorder = object.AddComponent<NoticeRecorder>();
    recorder->step = &step;
    return recorder;
  }
  template <class L>
  L* Listen(GameObject& object, std::vector<int>& fired) {
    auto* listener = object.AddComponent<L>();
    // Notes the current step at each firing. The list is held by reference and so has to outlive
    // any frame in which the listener can fire.
    listener->sceneEvent.Add([this, &fired] { fired.push_back(step); });
    return listener;
  }

  // Declared before the engine, so it is constructed first and destroyed last.
  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  int step = 0;
};

TEST_F(Listeners, LifecycleListenersFireOnTheirOwnNotice) {
  // Firings after each stage: added to an active object, first frame,
  // disabled, enabled, object deactivated, object activated, destroyed.
  struct Case {
    const char* name;
    // Returns the common base type, so that one table can drive four different listener classes.
    std::function<ComponentListener*(GameObject&)> add;
    std::vector<int> counts;
  };
  // Enabling fires on activation, on re-enabling and on reactivation: 1, 2, 3. Disabling also
  // fires when the object is destroyed, its third time. Start fires once, in the first frame, and
  // does not repeat after re-enabling.
  const std::vector<Case> cases = {
      {"OnEnableListener", [](GameObject& o) { return o.AddComponent<OnEnableListener>(); }, {1, 1, 1, 2, 2, 3, 3}},
      {"OnDisableListener", [](GameObject& o) { return o.AddComponent<OnDisableListener>(); }, {0, 0, 1, 1, 2, 2, 3}},
      {"OnStartListener", [](GameObject& o) { return o.AddComponent<OnStartListener>(); }, {0, 1, 1, 1, 1, 1, 1}},
      {"OnDestroyListener", [](GameObject& o) { return o.AddComponent<OnDestroyListener>(); }, {0, 0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* object = GameObject::Create(c.name);
    int fired = 0;
    // Bound before the first notice can come: added to an inactive object.
    object->SetActive(false);
    ComponentListener* listener = c.add(*object);
    listener->sceneEvent.Add([&fired] { ++fired; });
    std::vector<int> seen;
    object->SetActive(true);
    seen.push_back(fired);
    Step();
    seen.push_back(fired);
    // Only the component is switched off and on here, while the next pair switches the whole
    // object. Both ways must raise the enable and disable notices.
    listener->SetEnabled(false);
    seen.push_back(fired);
    listener->SetEnabled(true);
    seen.push_back(fired);
    object->SetActive(false);
    seen.push_back(fired);
    object->SetActive(true);
    seen.push_back(fired);
    // The last count is read after one more frame, which gives the deferred destruction time to
    // take effect.
    engine::Object::Destroy(object);
    Step();
    seen.push_back(fired);
    EXPECT_EQ(seen, c.counts);
  }
}

TEST_F(Listeners, InvokeRaisesTheEventThenSendsOnlyANonBlankMessage) {
  struct Case {
    bool sendMessage;
    const char* message;
    int messages;
  };
  // Spaces alone count as blank. "Nobody" is sent but has no receiver, and this must pass without
  // a warning or an error, as the check after the loop confirms.
  const Case cases[] = {{false, "Hit", 0}, {true, "", 0}, {true, "   ", 0}, {true, "Hit", 1}, {true, "Nobody", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + (c.sendMessage ? " sent" : " not sent"));
    GameObject* object = GameObject::Create("listener");
    auto* counter = object->AddComponent<MessageCounter>();
    auto* listener = object->AddComponent<OnStartListener>();
    listener->sendMessage = c.sendMessage;
    listener->message = c.message;
    std::vector<std::string> order;
    // The callback notes the message count at the moment of the event. "event:0" shows that the
    // message had not yet gone out.
    listener->sceneEvent.Add([&] { order.push_back("event:" + std::to_string(counter->count)); });
    // No frame is run, so the start notice never comes and this call is the only firing.
    listener->Invoke();
    EXPECT_EQ(order, std::vector<std::string>{"event:0"});
    EXPECT_EQ(counter->count, c.messages);
  }
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning) + log.CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(Listeners, CollisionListenerAnswersOnlyItsKindInTheEnginesSteps) {
  for (auto kind : {OnCollisionListener::CollisionType::Enter, OnCollisionListener::CollisionType::Stay,
                    OnCollisionListener::CollisionType::Exit}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Ground();
    GameObject* ball = Ball();
    NoticeRecorder* notices = Recorder(*ball);
    std::vector<int> fired;
    auto* listener = Listen<OnCollisionListener>(*ball, fired);
    listener->layerMask = Layers({9});
    listener->collisionType = kind;
    Step(5);
    // Lifts the ball clear of the ground, which ends the contact and produces the exit notice.
    ball->GetComponent<engine::Rigidbody>()->SetPosition(Vector3(0, 10, 0));
    Step(2);
    // These guard the comparison below: if the scene produced no contact, two empty lists would
    // match and the test would prove nothing.
    ASSERT_EQ(notices->enter.size(), 1u);
    ASSERT_EQ(notices->exit.size(), 1u);
    ASSERT_FALSE(notices->stay.empty());
    // Compared with the engine's own notices and not with fixed step numbers, so the test does not
    // depend on when exactly the contact ends.
    EXPECT_EQ(fired, notices->Of(static_cast<int>(kind)));
    // The scene is rebuilt for each kind, so the old ball and ground must go before the next round
    // or they would add contacts of their own.
    for (GameObject* o : {ball, GameObject::Find("ground")}) engine::Object::DestroyImmediate(o);
  }
}

// Three listeners on the ground differ only in their mask. The one for the body's layer 8 fires,
// the one for the collider's layer 3 does not, and neither does the one with its mask left
// untouched.
TEST_F(Listeners, CollisionLayerIsTheOtherBodysObjectAndTheDefaultMaskNeverFires) {
  // The ball's body object is on layer 8, its collider on a child on layer 3.
  GameObject* ground = Ground();
  GameObject* ball = Object("ball", Vector3(0, 0.49f, 0), nullptr, 8);
  ball->AddComponent<engine::Rigidbody>();
  Object("ball collider", Vector3(0, 0.49f, 0), ball, 3)->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  std::vector<int> byBody, byCollider, byDefault;
  Listen<OnCollisionListener>(*ground, byBody)->layerMask = Layers({8});
  Listen<OnCollisionListener>(*ground, byCollider)->layerMask = Layers({3});
  Listen<OnCollisionListener>(*ground, byDefault);
  Step(5);
  EXPECT_EQ(byBody.size(), 1u);
  EXPECT_TRUE(byCollider.empty());
  EXPECT_TRUE(byDefault.empty());
}

TEST_F(Listeners, CollisionMessageGoesToTheOtherBodyOrToTheListenersOwnObject) {
  struct Case {
    const char* on;  // the object the listener sits on
    bool sendOnRigidbody;
    int toBall, toGround;
  };
  // A listener on the ground meets the ball's body; one on the ball meets the
  // body-less ground, so its message stays home whatever sendOnRigidbody says.
  const Case cases[] = {{"ground", true, 1, 0}, {"ground", false, 0, 1}, {"ball", true, 1, 0}, {"ball", false, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.on) + (c.sendOnRigidbody ? " to body" : " to self"));
    GameObject* ground = Ground(9);
    GameObject* ball = Ball(8);
    auto* atBall = ball->AddComponent<MessageCounter>();
    auto* atGround = ground->AddComponent<MessageCounter>();
    const bool onGround = std::string(c.on) == "ground";
    std::vector<int> fired;
    auto* listener = Listen<OnCollisionListener>(onGround ? *ground : *ball, fired);
    // The mask has to name the layer of the other object: 8 for a listener on the ground, 9 for
    // one on the ball.
    listener->layerMask = Layers({onGround ? 8 : 9});
    listener->sendMessage = true;
    listener->message = "Hit";
    listener->sendOnRigidbody = c.sendOnRigidbody;
    // The ball rests for all three steps but the listener fires once, because the collision type
    // left at its default answers only the entry.
    Step(3);
    EXPECT_EQ(fired.size(), 1u);
    // Exactly one of the two counters receives the message in each case, never both.
    EXPECT_EQ(atBall->count, c.toBall);
    EXPECT_EQ(atGround->count, c.toGround);
    engine::Object::DestroyImmediate(ground);
    engine::Object::DestroyImmediate(ball);
  }
}

// Four listeners on one trigger zone cover entering, staying, leaving and a mask for the wrong
// layer. The diver's body and its collider are on different objects and layers, which shows which
// of them is used for the mask and which for the message.
TEST_F(Listeners, TriggerListenerUsesTheCollidersLayerAndMessagesItsParentBody) {
  for (bool sendOnRigidbody : {true, false}) {
    SCOPED_TRACE(sendOnRigidbody);
    GameObject* zone = Object("zone", Vector3::zero, nullptr, 0);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(2, 2, 2));
    box->SetIsTrigger(true);
    // The diver's body is on the parent (layer 0); its foot collider on layer 8.
    GameObject* diver = Object("diver", Vector3(0, 0, 0), nullptr, 0);
    // Without gravity the diver stays inside the zone until the test moves it.
    diver->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    GameObject* foot = Object("foot", Vector3(0, 0, 0), diver, 8);
    foot->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    auto* atDiver = diver->AddComponent<MessageCounter>();
    auto* atFoot = foot->AddComponent<MessageCounter>();
    auto* atZone = zone->AddComponent<MessageCounter>();
    NoticeRecorder* notices = Recorder(*zone);

    std::vector<int> entered, stayed, left, byParentLayer;
    auto* onEnter = Listen<OnTriggerListener>(*zone, entered);
    onEnter->layerMask = Layers({8});
    onEnter->sendMessage = true;
    onEnter->message = "Hit";
    // Only the entering listener sends a message, so the counters below see at most one.
    onEnter->sendOnRigidbody = sendOnRigidbody;
    auto* onStay = Listen<OnTriggerListener>(*zone, stayed);
    onStay->layerMask = Layers({8});
    onStay->triggerType = OnTriggerListener::TriggerType::Stay;
    auto* onExit = Listen<OnTriggerListener>(*zone, left);
    onExit->layerMask = Layers({8});
    onExit->triggerType = OnTriggerListener::TriggerType::Exit;
    // The body's object is on layer 0 but its collider on 8. This listener must stay silent, as
    // triggers go by the collider's layer, whereas collisions go by the body's object.
    Listen<OnTriggerListener>(*zone, byParentLayer)->layerMask = Layers({0});

    Step(4);
    // The zone reaches from -1 to 1 on each axis, so y = 10 is well outside and causes the exit.
    diver->GetComponent<engine::Rigidbody>()->SetPosition(Vector3(0, 10, 0));
    Step(2);
    ASSERT_EQ(notices->enter.size(), 1u);
    EXPECT_EQ(entered, notices->enter);
    EXPECT_EQ(stayed, notices->stay);
    // Of the four steps inside, the first is the entry and the other three are stays.
    EXPECT_EQ(stayed.size(), 3u);
    EXPECT_EQ(left, notices->exit);
    EXPECT_TRUE(byParentLayer.empty());
    // The message goes to the object with the body, or else to the listener's own zone. The foot,
    // which owns the collider, gets nothing either way.
    EXPECT_EQ(atDiver->count, sendOnRigidbody ? 1 : 0);
    EXPECT_EQ(atZone->count, sendOnRigidbody ? 0 : 1);
    EXPECT_EQ(atFoot->count, 0);
    engine::Object::DestroyImmediate(zone);
    engine::Object::DestroyImmediate(diver);
  }
}

TEST_F(Listeners, ACopyKeepsTheSettingsAndTheBoundCallsOnTheCopysTargets) {
  GameObject* outsider = GameObject::Create("outsider");
  auto* atOutsider = outsider->AddComponent<MessageCounter>();
  GameObject* original = GameObject::Create("original");
  GameObject* crowd = GameObject::Create("crowd");
  // The crowd is a child of the original and is copied with it, while the outsider is not. The two
  // bound calls therefore show how targets inside and outside the copied tree are treated.
  crowd->GetTransform().SetParent(&original->GetTransform());
  auto* atCrowd = crowd->AddComponent<MessageCounter>();
  auto* listener = original->AddComponent<OnCollisionListener>();
  listener->sendMessage = true;
  listener->message = "Hit";
  listener->layerMask = Layers({4, 9});
  listener->collisionType = OnCollisionListener::CollisionType::Exit;
  listener->sendOnRigidbody = false;
  listener->sceneEvent.AddPersistentCall(atCrowd, "Hit");
  listener->sceneEvent.AddPersistentCall(outsider, "Hit");
  int runtimeCalls = 0;
  // Added in code and not bound to a target and handler, so this one must not carry over to the
  // copy.
  listener->sceneEvent.Add([&runtimeCalls] { ++runtimeCalls; });

  auto* copy = GameObject::Instantiate(*original)->GetComponent<OnCollisionListener>();
  EXPECT_TRUE(copy->sendMessage);
  EXPECT_EQ(copy->message, "Hit");
  EXPECT_EQ(MaskBits(copy->layerMask), MaskBits(Layers({4, 9})));
  EXPECT_EQ(copy->collisionType, OnCollisionListener::CollisionType::Exit);
  EXPECT_FALSE(copy->sendOnRigidbody);
  EXPECT_EQ(copy->sceneEvent.PersistentCount(), 2u);
  EXPECT_EQ(copy->sceneEvent.Count(), 0u) << "callbacks added in code stay with the original";

  auto* atCrowdCopy = copy->GetTransform().GetChild(0)->GetGameObject().GetComponent<MessageCounter>();
  // Only the copy is invoked. Its own object has no counter, so the message it also sends adds
  // nothing and the counts below come from the bound calls alone.
  copy->Invoke();
  EXPECT_EQ(atCrowdCopy->count, 1) << "the bound call inside the copy reaches the copy's target";
  EXPECT_EQ(atCrowd->count, 0);
  // A target outside the copied tree stays the same object, so the copy's call reaches the
  // original outsider.
  EXPECT_EQ(atOutsider->count, 1);
  EXPECT_EQ(runtimeCalls, 0);
}

TEST_F(Listeners, DesignerDataBindsCallsThatRunBeforeTheMessage) {
  GameObject* door = GameObject::Create("door");
  // Answers "Open" and not the default "Hit", so the bound call and the message are counted apart.
  auto* atDoor = door->AddComponent<MessageCounter>("Open");
  GameObject* button = GameObject::Create("button");
  auto* hit = button->AddComponent<MessageCounter>("Hit");
  auto* listener = button->AddComponent<OnEnableListener>();
  // The target is written as the door's packed id, which the reader has to resolve back to the
  // live object. The handler is the name of the message the door answers.
  const std::string json = "{\"sendMessage\":true,\"message\":\"Hit\",\"sceneEvent\":[{\"target\":{\"objectId\":" +
                           std::to_string(door->Id().Packed()) + "},\"handler\":\"Open\"}]}";
  ASSERT_TRUE(engine::FieldJson::ReadOver(json, listener->Fields(), static_cast<engine::Object*>(listener)));
  std::vector<int> order;
  // Packs both counts into one number, the door in the tens and the message in the units. The
  // expected 10 means the bound call had run and the message had not.
  listener->sceneEvent.Add([&] { order.push_back(atDoor->count * 10 + hit->count); });
  listener->Invoke();
  EXPECT_EQ(order, std::vector<int>{10}) << "bound calls, then callbacks, then the message";
  EXPECT_EQ(hit->count, 1);
  // Writing the listener out again must keep the bound call, so that a load followed by a save
  // does not lose it.
  EXPECT_NE(engine::FieldJson::Write(*listener).find("\"handler\":\"Open\""), std::string::npos);
}

}  // namespace
}  // namespace vesk::testing
