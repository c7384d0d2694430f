// GameObject::Instantiate and the field lists that drive it.

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::testing {
namespace {

// The gap between the values keeps a name's position apart from its number: "Angry" is entry 1 of
// the name list but has the value 3.
enum class Mood { Calm = 0, Angry = 3 };

// A plain record with a field list of its own. The handle inside it tests whether reference
// redirection reaches through a list into its records.
struct Waypoint {
  Vector3 position;
  Handle<GameObject> marker;
  static void DeclareFields(FieldListBuilder& f) {
    f.Add("position", &Waypoint::position);
    f.Add("marker", &Waypoint::marker);
  }
};

// Covers the field kinds that the tests check, with references held directly, in a list and in
// records within a list.
class Patrol : public Behaviour {
 public:
  bool loop = false;
  int laps = 0;
  float speed = 1.0f;
  double weight = 0.0;
  std::string title;
  Color tint;
  Quaternion facing = Quaternion::identity;
  Mood mood = Mood::Calm;
  Handle<GameObject> target;
  Handle<Patrol> partner;
  std::vector<Handle<Transform>> stops;
  std::vector<Waypoint> route;
  int runtimeOnly = 0;  // not declared: not copied

  // The order of these calls is the order in which the fields are listed, and the kinds test
  // compares by index, so a new field needs its entry at the same place there. The base call adds
  // nothing to that count of twelve.
  static void DeclareFields(FieldListBuilder& f) {
    Behaviour::DeclareFields(f);
    f.Add("loop", &Patrol::loop);
    f.Add("laps", &Patrol::laps);
    f.Add("speed", &Patrol::speed);
    f.Add("weight", &Patrol::weight);
    f.Add("title", &Patrol::title);
    f.Add("tint", &Patrol::tint);
    f.Add("facing", &Patrol::facing);
    f.Add("mood", &Patrol::mood).Names({{"Calm", 0}, {"Angry", 3}});
    f.Add("target", &Patrol::target);
    f.Add("partner", &Patrol::partner);
    f.Add("stops", &Patrol::stops);
    f.Add("route", &Patrol::route);
  }
};

class Instantiation : public EngineFixture {};

// Needs no engine, since the field list belongs to the type and not to an instance.
TEST(FieldLists, DescribeKindsAndGiveTypedAccess) {
  const FieldList& fields = FieldListOf<Patrol>();
  struct Expected {
    const char* name;
    FieldKind kind;
  };
  const Expected expected[] = {
      {"loop", FieldKind::Bool},     {"laps", FieldKind::Int},       {"speed", FieldKind::Float},
      {"weight", FieldKind::Double}, {"title", FieldKind::Text},     {"tint", FieldKind::Color},
      {"facing", FieldKind::Quaternion}, {"mood", FieldKind::Enum},  {"target", FieldKind::ObjectRef},
      {"partner", FieldKind::ObjectRef}, {"stops", FieldKind::List}, {"route", FieldKind::List},
  };
  // Stops the test on a mismatch, because the loop below indexes the list by the expected count.
  ASSERT_EQ(fields.Count(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(fields.Fields()[i].Name(), expected[i].name);
    EXPECT_EQ(fields.Fields()[i].Kind(), expected[i].kind) << expected[i].name;
  }
  // A list field describes its items through Element, and an item that is a record leads on to
  // that record's own field list.
  EXPECT_EQ(fields.Find("stops")->Element()->Kind(), FieldKind::ObjectRef);
  const Field* route = fields.Find("route");
  EXPECT_EQ(route->Element()->Kind(), FieldKind::Record);
  EXPECT_EQ(route->Element()->Record()->Find("position")->Kind(), FieldKind::Vector3);
  EXPECT_EQ(fields.Find("missing"), nullptr);
}

TEST_F(Instantiation, FieldAccessReadsAndWritesThroughTheOwner) {
  auto* patrol = GameObject::Create("p")->AddComponent<Patrol>();
  // Access works from a base pointer; the field finds its member in the derived object.
  Object* owner = patrol;
  const FieldList& fields = patrol->Fields();
  *fields.Find("speed")->As<float>(owner) = 2.5f;
  EXPECT_EQ(patrol->speed, 2.5f);
  EXPECT_EQ(fields.Find("speed")->As<int>(owner), nullptr) << "wrong type: no access";
  // Enums are written by their number, here 3, not by their position in the name list.
  fields.Find("mood")->SetEnum(owner, 3);
  EXPECT_EQ(patrol->mood, Mood::Angry);
  EXPECT_EQ(fields.Find("mood")->EnumNames()[1].name, "Angry");
  const Field* route = fields.Find("route");
  // From here the list is handled without its static type: its address is taken, it is grown to
  // two records, and record 1 then serves as the owner for the nested position field. Elements
  // must be addressed after the resize, which may move the vector's storage.
  void* list = route->Address(owner);
  route->ListResize(list, 2);
  ASSERT_EQ(patrol->route.size(), 2u);
  *route->Element()->Record()->Find("position")->As<Vector3>(route->ListElement(list, 1)) = Vector3(1, 2, 3);
  EXPECT_EQ(patrol->route[1].position, Vector3(1, 2, 3));
  GameObject* other = GameObject::Create("o");
  EXPECT_TRUE(fields.Find("target")->Accepts(other));
  EXPECT_FALSE(fields.Find("partner")->Accepts(other)) << "a Patrol reference takes no GameObject";
}

// The template mixes references to objects within the copied tree with references to one outside
// it. The first kind must point to the matching copies, the second must stay as it is.
TEST_F(Instantiation, CopiesDeclaredFieldsAndRedirectsReferencesInsideTheTree) {
  GameObject* outsider = GameObject::Create("outsider");
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child");
  child->GetTransform().SetParent(&root->GetTransform());
  auto* rootPatrol = root->AddComponent<Patrol>();
  auto* childPatrol = child->AddComponent<Patrol>();
  rootPatrol->loop = true;
  rootPatrol->laps = 4;
  rootPatrol->title = "guard";
  rootPatrol->mood = Mood::Angry;
  rootPatrol->target = child;
  // The two components refer to each other, so whichever copy is filled first needs the other copy
  // to exist already. Handling one object completely before the next would leave one of these
  // links wrong.
  rootPatrol->partner = childPatrol;
  rootPatrol->stops = {&child->GetTransform(), &outsider->GetTransform()};
  rootPatrol->route = {Waypoint{Vector3(1, 0, 0), child}, Waypoint{Vector3(2, 0, 0), outsider}};
  // Differs from the default of 0, so finding 0 in the copy shows that undeclared fields keep
  // their initial value.
  rootPatrol->runtimeOnly = 9;
  childPatrol->target = outsider;
  childPatrol->partner = rootPatrol;
  childPatrol->SetEnabled(false);

  GameObject* copy = GameObject::Instantiate(*root);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetTransform().ChildCount(), 1u);
  // The copied child is reached through the hierarchy and not through a reference field, so the
  // checks below compare the redirected handles with an independent answer.
  GameObject* copyChild = &copy->GetTransform().GetChild(0)->GetGameObject();
  auto* copyPatrol = copy->GetComponent<Patrol>();
  auto* copyChildPatrol = copyChild->GetComponent<Patrol>();
  ASSERT_NE(copyPatrol, rootPatrol);

  EXPECT_TRUE(copyPatrol->loop);
  EXPECT_EQ(copyPatrol->laps, 4);
  EXPECT_EQ(copyPatrol->title, "guard");
  EXPECT_EQ(copyPatrol->mood, Mood::Angry);
  EXPECT_EQ(copyPatrol->runtimeOnly, 0);
  EXPECT_FALSE(copyChildPatrol->Enabled()) << "the enabled flag is copied";

  EXPECT_EQ(copyPatrol->target.Get(), copyChild) << "inside the tree: the copy";
  EXPECT_EQ(copyPatrol->partner.Get(), copyChildPatrol);
  EXPECT_EQ(copyChildPatrol->partner.Get(), copyPatrol);
  EXPECT_EQ(copyPatrol->stops[0].Get(), &copyChild->GetTransform());
  EXPECT_EQ(copyPatrol->stops[1].Get(), &outsider->GetTransform()) << "outside the tree: unchanged";
  EXPECT_EQ(copyPatrol->route[0].marker.Get(), copyChild) << "inside nested records too";
  EXPECT_EQ(copyPatrol->route[1].marker.Get(), outsider);
  EXPECT_EQ(copyChildPatrol->target.Get(), outsider);
  // Redirection must write to the copy's handles; changing the template would make its next copy
  // refer to this one.
  EXPECT_EQ(rootPatrol->target.Get(), child) << "the template is untouched";
}

TEST_F(Instantiation, ActiveCopiesWakeAndEnableBeforeReturningButStartLater) {
  GameObject* holder = GameObject::Create("holder");
  // The template's own active flag stays on, and only its parent holds it back. A copy made
  // without a parent is therefore active at once, with no extra call.
  holder->SetActive(false);
  GameObject* templ = GameObject::Create("template");
  templ->GetTransform().SetParent(&holder->GetTransform());
  templ->AddComponent<Recorder>("copy");
  EXPECT_TRUE(TakeJournal().empty()) << "the template under an inactive holder never wakes";

  GameObject* copy = GameObject::Instantiate(*templ);
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_EQ(TakeJournal(), (Lines{"copy.Wake", "copy.OnEnable"})) << "no Start inside Instantiate";
  Step();
  EXPECT_EQ(TakeJournal(), (Lines{"copy.Start", "copy.Update", "copy.LateUpdate"}));

  // The same template under the inactive holder gives a copy that is inactive in the hierarchy, so
  // its wake is put off until the holder is activated.
  GameObject* parked = GameObject::Instantiate(*templ, &holder->GetTransform());
  EXPECT_FALSE(parked->ActiveInHierarchy());
  EXPECT_TRUE(TakeJournal().empty()) << "a copy under an inactive parent waits to wake";
}

// Without a parent the copy becomes a root in the active scene, even though another scene exists.
// With a parent it joins the parent's scene, here "other".
TEST_F(Instantiation, PlacesTheCopyAsAsked) {
  Scene& other = engine->Scenes().CreateScene("other");
  GameObject* templ = GameObject::Create("t");
  templ->GetTransform().SetLocalPosition(Vector3(1, 2, 3));
  GameObject* parent = GameObject::Create("parent", other);
  parent->GetTransform().SetPosition(Vector3(10, 0, 0));

  GameObject* root = GameObject::Instantiate(*templ);
  EXPECT_EQ(root->GetScene(), &engine->Scenes().ActiveScene());
  EXPECT_EQ(root->ParentObject(), nullptr);
  EXPECT_EQ(root->Name(), "t");

  // Local placement is kept, so under a parent at (10, 0, 0) the copy's local (1, 2, 3) ends up at
  // world (11, 2, 3).
  GameObject* local = GameObject::Instantiate(*templ, &parent->GetTransform());
  EXPECT_EQ(local->GetScene(), &other);
  EXPECT_EQ(local->GetTransform().LocalPosition(), Vector3(1, 2, 3)) << "keeps the template's local placement";

  const Quaternion turn = Quaternion::Euler(0, 90, 0);
  // This overload takes a world position and rotation. The parent does not shift them: the copy is
  // at world (5, 5, 5), which is local (-5, 5, 5).
  GameObject* world = GameObject::Instantiate(*templ, Vector3(5, 5, 5), turn, &parent->GetTransform());
  EXPECT_EQ(world->GetTransform().Position(), Vector3(5, 5, 5));
  EXPECT_EQ(world->GetTransform().Rotation(), turn);

  auto* patrol = templ->AddComponent<Patrol>();
  // Passing a component copies its object too and returns the matching component on that copy,
  // which is why its game object is not the template.
  Patrol* patrolCopy = GameObject::Instantiate(*patrol);
  ASSERT_NE(patrolCopy, nullptr);
  EXPECT_NE(&patrolCopy->GetGameObject(), templ);
}

}  // namespace
}  // namespace engine::testing
