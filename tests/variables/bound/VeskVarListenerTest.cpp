// VeskVarListener: which scene-bound events fire, in which order, for each
// class of bound asset.

#include "variables/VeskVarListener.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/variables/VariablesFixture.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"
#include "variables/VeskLayerMask.h"
#include "variables/VeskMenuState.h"
#include "variables/VeskString.h"
#include "variables/VeskVector2.h"
#include "variables/VeskVector3.h"
#include "variables/VeskValueText.h"

namespace vesk::testing {
namespace {

class VeskVarListenerTest : public VariablesFixture {
 public:
  // A listener on `asset`, woken with the given settings; every event it
  // raises is journaled ("scene", "event", "bool:True", "enum:Main", ...).
  VeskVarListener& Listen(VeskDataAsset& asset, bool callOnInitialization = false, std::string enumValue = "--All--",
                          bool reverseBool = false) {
    auto* object = engine::GameObject::Create("listener");
    // The object is activated only after the settings and handlers are in place; otherwise an
    // event raised at wake because of callOnInitialization would come before there was anyone to
    // record it.
    object->SetActive(false);
    auto* listener = object->AddComponent<VeskVarListener>();
    listener->veskVar = &asset;
    listener->callOnInitialization = callOnInitialization;
    listener->enumValue = std::move(enumValue);
    listener->reverseBool = reverseBool;
    // Handlers for all event kinds are attached whatever the asset's class, so an event of the
    // wrong kind shows up in the journal as an extra entry.
    listener->sceneEvent.Add([this] { journal.push_back("scene"); });
    listener->eventEvent.Add([this] { journal.push_back("event"); });
    listener->boolEvent.Add([this](bool v) { journal.push_back(std::string("bool:") + (v ? "True" : "False")); });
    listener->floatEvent.Add([this](float v) { journal.push_back("float:" + std::to_string(v)); });
    listener->intEvent.Add([this](int v) { journal.push_back("int:" + std::to_string(v)); });
    listener->stringEvent.Add([this](std::string v) { journal.push_back("string:" + v); });
    listener->vector2Event.Add([this](engine::Vector2 v) { journal.push_back("vector2:" + VeskValueText::Vector(v)); });
    listener->vector3Event.Add([this](engine::Vector3 v) { journal.push_back("vector3:" + VeskValueText::Vector(v)); });
    listener->enumEvent.Add([this](std::string v) { journal.push_back("enum:" + v); });
    object->SetActive(true);
    return *listener;
  }
  using Journal = std::vector<std::string>;
  // All listeners of a test write to this one journal, so it shows the order across listeners too,
  // and tests clear it between steps.
  Journal journal;
};

TEST_F(VeskVarListenerTest, EachVariableClassRaisesTheSceneEventThenItsTypedEvent) {
  auto& flag = Make<VeskBool>("flag");
  auto& speed = Make<VeskFloat>("speed");
  auto& count = Make<VeskInt>("count");
  auto& name = Make<VeskString>("name");
  auto& aim = Make<VeskVector2>("aim");
  auto& spot = Make<VeskVector3>("spot");
  // The explicit vector type is needed because the pointers have different types. The listener
  // gets each asset as a plain VeskDataAsset and has to find out its class at run time.
  for (VeskDataAsset* asset : std::vector<VeskDataAsset*>{&flag, &speed, &count, &name, &aim, &spot}) Listen(*asset);
  EXPECT_TRUE(journal.empty()) << "nothing fires before the first change";

  flag.value(true);
  speed.value(0.5f);
  count.value(3);
  name.value("Ann");
  aim.value({1.0f, 2.0f});
  spot.value({1.0f, 2.0f, 3.0f});
  // Every change adds a pair, the untyped scene event first. Floats have six decimals here because
  // the journal uses std::to_string, while vectors go through VeskValueText.
  EXPECT_EQ(journal, (Journal{"scene", "bool:True", "scene", "float:0.500000", "scene", "int:3", "scene",
                              "string:Ann", "scene", "vector2:(1.0, 2.0)", "scene", "vector3:(1.0, 2.0, 3.0)"}));

  journal.clear();
  count.value(3);  // the same value still notifies while playing
  EXPECT_EQ(journal, (Journal{"scene", "int:3"}));
}

TEST_F(VeskVarListenerTest, ReverseBoolNegatesOnlyTheTypedEvent) {
  auto& flag = Make<VeskBool>("flag");
  // The flag is still false at wake, so the reversed event reports True. The scene event carries
  // no value and has nothing to reverse.
  Listen(flag, /*callOnInitialization=*/true, "--All--", /*reverseBool=*/true);
  EXPECT_EQ(journal, (Journal{"scene", "bool:True"})) << "called once at wake with the current false";
  journal.clear();
  flag.value(true);
  EXPECT_EQ(journal, (Journal{"scene", "bool:False"}));
}

TEST_F(VeskVarListenerTest, EnumerationFiresForTheChosenMemberOrForAll) {
  auto& menu = Make<VeskMenuState>("menuState");
  Listen(menu, false, "Main");
  // The chosen member filters the scene event as well as the enum event, so a change to Game
  // leaves no entry at all.
  menu.value(MenuState::Game);
  EXPECT_TRUE(journal.empty()) << "another member stays silent";
  menu.value(MenuState::Main);
  EXPECT_EQ(journal, (Journal{"scene", "enum:Main"}));

  journal.clear();
  // A second listener joins the first on the same asset. Only the new one fires at wake, with
  // Main, the value the menu already has.
  Listen(menu, /*callOnInitialization=*/true, "--All--");
  EXPECT_EQ(journal, (Journal{"scene", "enum:Main"}));
  journal.clear();
  // Both listeners hear this change, but the first accepts only Main, so one pair is expected and
  // not two.
  menu.value(MenuState::Settings);
  EXPECT_EQ(journal, (Journal{"scene", "enum:Settings"})) << "only the --All-- listener";
}

TEST_F(VeskVarListenerTest, EventsRaiseOnlyTheEventEvent) {
  auto& event = Make<VeskEvent>("onLevelStart");
  // An event asset holds no value, yet callOnInitialization still raises it once at wake. No scene
  // entry appears, because that event belongs to variables.
  Listen(event, /*callOnInitialization=*/true);
  EXPECT_EQ(journal, (Journal{"event"}));
  event.Dispatch();
  event.Dispatch();
  EXPECT_EQ(journal, (Journal{"event", "event", "event"}));
}

TEST_F(VeskVarListenerTest, RemovedListenerIsNoLongerCalledAndDropsItsTextHandler) {
  auto& menu = Make<VeskMenuState>("menuState");
  auto& count = Make<VeskInt>("count");
  VeskVarListener& onMenu = Listen(menu);
  VeskVarListener& onCount = Listen(count);
  // Enumerations are followed through the asset's text handler, which is registered separately, so
  // its removal is checked by count as well as by silence.
  EXPECT_EQ(menu.OnStringValueChanged.Count(), 1u);
  engine::Object::DestroyImmediate(&onMenu.GetGameObject());
  engine::Object::DestroyImmediate(&onCount.GetGameObject());
  EXPECT_EQ(menu.OnStringValueChanged.Count(), 0u);
  // Both assets outlive their listeners; a callback left behind would run here on a destroyed
  // object.
  menu.value(MenuState::Main);
  count.value(4);
  EXPECT_TRUE(journal.empty());
}

TEST_F(VeskVarListenerTest, InertWithoutAVariableOrForOtherClasses) {
  auto& mask = Make<VeskLayerMask>("mask");
  // A layer mask has no matching event, so even a call at wake raises nothing, not even the scene
  // event.
  VeskVarListener& onMask = Listen(mask, /*callOnInitialization=*/true);
  auto* object = engine::GameObject::Create("empty");
  object->AddComponent<VeskVarListener>()->callOnInitialization = true;
  mask.value(LayerMask{5});
  EXPECT_TRUE(journal.empty());
  // The listener must not register with an asset class it can't report, so the count stays at zero
  // instead of the callback being ignored later.
  EXPECT_EQ(mask.TypedCallbackCount(), 0u);
  EXPECT_TRUE(onMask.GetEnumValues().empty());
}

TEST_F(VeskVarListenerTest, EnumValuesAndValidation) {
  auto& menu = Make<VeskMenuState>("menuState");
  auto& count = Make<VeskInt>("count");
  auto* object = engine::GameObject::Create("editor");
  auto* listener = object->AddComponent<VeskVarListener>();
  listener->veskVar = &menu;
  // The list starts with the entry that stands for every member, followed by the enumeration's own
  // names in order.
  const std::vector<std::string> names = listener->GetEnumValues();
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "--All--");
  EXPECT_EQ(names[1], "None");
  EXPECT_EQ(names[9], "Main");

  struct Case {
    VeskDataAsset* asset;
    std::string enumValue;
    std::string expected;
  };
  // Only an exact name of the bound enumeration is kept. The comparison respects case, so "main"
  // is replaced, and an integer variable or no variable has no members to match; in each of these
  // cases the choice falls back to --All--.
  for (const Case& c : std::vector<Case>{{&menu, "Main", "Main"},
                                         {&menu, "main", "--All--"},
                                         {&count, "Main", "--All--"},
                                         {nullptr, "Main", "--All--"}}) {
    listener->veskVar = c.asset;
    listener->enumValue = c.enumValue;
    // OnValidate is called directly after both fields are set, since it judges the name against
    // the variable bound at that moment.
    listener->OnValidate();
    EXPECT_EQ(listener->enumValue, c.expected) << c.enumValue;
  }
}

}  // namespace
}  // namespace vesk::testing
