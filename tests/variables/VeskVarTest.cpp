// Change notification of VeskVar<T>: order, live walks, weak targets, the
// not-playing branch and the kind check of SetValue.

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/services/Culture.h"
#include "tests/variables/VariablesFixture.h"
#include "variables/InvalidOperationError.h"
#include "variables/VeskBool.h"
#include "variables/VeskFloat.h"
#include "variables/VeskGameState.h"
#include "variables/VeskInt.h"
#include "variables/VeskLayerMask.h"
#include "variables/VeskMenuState.h"
#include "variables/VeskSceneObject.h"
#include "variables/VeskSceneReference.h"
#include "variables/VeskString.h"
#include "variables/VeskVector2.h"
#include "variables/VeskVector3.h"

namespace vesk::testing {
namespace {

using Lines = std::vector<std::string>;

// The journal records what ran and in which order, and callbacks write the store's content into it
// to show whether the save had happened by then.
class VeskVarNotification : public VariablesFixture {
 protected:
  // Smart saved, so the variable is one whose entry a later load would read.
  VeskVarNotification() : score(Make<VeskInt>("score")) { score.type = VeskDataAsset::VeskVarType::SmartSaved; }
  // What the store holds under the score's key, or "-" when nothing.
  std::string Stored() { return Store().HasKey("VeskVarscore") ? std::to_string(Store().GetInt("VeskVarscore")) : "-"; }

  // The constructor binds this to the asset that Make returns, so each test starts with a new
  // score without callbacks.
  VeskInt& score;
  Lines journal;
};

TEST_F(VeskVarNotification, OneWriteRunsParameterlessThenTypedThenTextNoticeThenSave) {
  // The two kinds are bound in turns on purpose. The journal shows that they are kept in separate
  // lists: all parameterless ones run first, then all typed ones, each in binding order.
  score.BindListener([&] { journal.push_back("p1 store=" + Stored()); });
  score.BindListener(VeskInt::CallbackT([&](int v) { journal.push_back("t1 " + std::to_string(v)); }));
  score.BindListener([&] { journal.push_back("p2"); });
  score.BindListener(VeskInt::CallbackT([&](int v) { journal.push_back("t2 " + std::to_string(v)); }));
  score.OnStringValueChanged.Add([&](const std::string& text) { journal.push_back("text " + text + " store=" + Stored()); });

  score.value(5);

  // "store=-" in both the first callback and the text notice shows that the save is the very last
  // step.
  EXPECT_EQ(journal, (Lines{"p1 store=-", "p2", "t1 5", "t2 5", "text 5 store=-"}));
  EXPECT_EQ(Stored(), "5");
}

TEST_F(VeskVarNotification, WritingTheSameValueAgainNotifiesAndSavesAgain) {
  int calls = 0;
  score.BindListener([&] { ++calls; });
  score.value(3);
  // With the entry gone, its return proves that the second write saved, even though the value
  // didn't change.
  Store().DeleteKey("VeskVarscore");
  score.value(3);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Stored(), "3");
}

TEST_F(VeskVarNotification, TypedCallbacksReadTheValueAnewAndANestedWriteCompletesFirst) {
  score.BindListener(VeskInt::CallbackT([&](int v) {
    journal.push_back("t1 " + std::to_string(v));
    // The guard ends the recursion: the nested dispatch calls this again with 2.
    if (v == 1) score.value(2);
  }));
  score.BindListener(VeskInt::CallbackT([&](int v) { journal.push_back("t2 " + std::to_string(v) + " store=" + Stored()); }));

  score.value(1);

  // The nested write's walk and save ran inside t1; the outer t2 then sees 2.
  EXPECT_EQ(journal, (Lines{"t1 1", "t1 2", "t2 2 store=-", "t2 2 store=2"}));
  EXPECT_EQ(Stored(), "2") << "the outer write saves last, and saves the runtime value the nested write set";
}

// Each case binds or clears from inside a callback of the first dispatch.
struct WalkChange {
  const char* name;
  // Decides which list is being walked when the change happens, and also the kind of the callback
  // bound after it.
  bool fromTyped;         // the changing callback is typed (else parameterless)
  // Has no effect when the case clears.
  bool bindsTyped;        // it binds a typed callback (else parameterless)
  bool clears;            // it clears the callbacks instead of binding
  // Also decides what else is expected: a walk that ends this way has neither text notice nor
  // save.
  bool ends;              // the walk ends with InvalidOperationError
  // "after" is missing where the walk stops right behind the changer, and "new" appears only where
  // the new callback still gets its turn.
  Lines firstDispatch;    // what ran in the first dispatch
};

class VeskVarWalkChanges : public VeskVarNotification, public ::testing::WithParamInterface<WalkChange> {};

TEST_P(VeskVarWalkChanges, ChangesDuringAWalkFollowTheListBeingWalked) {
  const WalkChange& c = GetParam();
  bool changed = false;
  auto change = [&] {
    // Limits the case to one change, however often the changer is called.
    if (changed) return;
    changed = true;
    if (c.clears) {
      score.ClearCallbacks();
    } else if (c.bindsTyped) {
      score.BindListener(VeskInt::CallbackT([&](int) { journal.push_back("new"); }));
    } else {
      score.BindListener([&] { journal.push_back("new"); });
    }
  };
  if (c.fromTyped) {
    score.BindListener(VeskInt::CallbackT([&](int) { journal.push_back("changer"); change(); }));
    score.BindListener(VeskInt::CallbackT([&](int) { journal.push_back("after"); }));
  } else {
    // The changer stands first so that the walk still has an entry to reach; only then can "after"
    // tell a stopped walk from a finished one.
    score.BindListener([&] { journal.push_back("changer"); change(); });
    score.BindListener([&] { journal.push_back("after"); });
  }
  int notices = 0;
  score.OnStringValueChanged.Add([&](const std::string&) { ++notices; });

  if (c.ends) {
    // The error is raised when the walk goes on to its next entry, not inside the call that binds
    // or clears, so the changer itself completes.
    EXPECT_THROW(score.value(9), InvalidOperationError);
    EXPECT_EQ(Stored(), "-") << "the write's Save is skipped";
    EXPECT_EQ(notices, 0);
  } else {
    score.value(9);
    EXPECT_EQ(Stored(), "9");
    EXPECT_EQ(notices, 1);
  }
  // Holds for both outcomes, because the value is set before the first callback runs and isn't
  // taken back.
  EXPECT_EQ(score.value(), 9) << "the runtime value keeps the new value";
  EXPECT_EQ(journal, c.firstDispatch);
}

// The result depends on which list changes. Binding to the list being walked, or clearing, ends
// the walk. A parameterless callback may bind a typed one, which runs in the same dispatch because
// that list is walked afterwards. A typed callback may bind a parameterless one, but that list has
// already been walked.
INSTANTIATE_TEST_SUITE_P(
    Cases, VeskVarWalkChanges,
    ::testing::Values(
        WalkChange{"ParameterlessBindsParameterless", false, false, false, true, {"changer"}},
        WalkChange{"TypedBindsTyped", true, true, false, true, {"changer"}},
        WalkChange{"ParameterlessBindsTypedRunsInTheSameDispatch", false, true, false, false, {"changer", "after", "new"}},
        WalkChange{"TypedBindsParameterlessNotInThisDispatch", true, false, false, false, {"changer", "after"}},
        WalkChange{"ParameterlessClears", false, false, true, true, {"changer"}},
        WalkChange{"TypedClears", true, false, true, true, {"changer"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(VeskVarNotification, TypedBindingParameterlessRunsFromTheNextDispatch) {
  bool bound = false;
  score.BindListener(VeskInt::CallbackT([&](int) {
    // Bound once only; otherwise the second dispatch would add a further callback.
    if (!bound) score.BindListener([&] { journal.push_back("new"); });
    bound = true;
  }));
  score.value(1);
  // The parameterless list was empty when it was walked, and the binding came after that, so 1 is
  // never reported to the new callback.
  EXPECT_TRUE(journal.empty());
  score.value(2);
  EXPECT_EQ(journal, (Lines{"new"}));
}

TEST_F(VeskVarNotification, ANestedDispatchThatDropsAnEntryEndsTheOuterWalk) {
  Target& doomed = MakeTarget();
  // Bound first, so its entry lies before the writer's, and dropping it shifts the list under the
  // outer walk.
  score.BindListener(VeskInt::CallbackT(&doomed, [&](int) { journal.push_back("doomed"); }));
  score.BindListener(VeskInt::CallbackT([&](int v) {
    journal.push_back("writer " + std::to_string(v));
    if (v == 1) {
      engine::Object::DestroyImmediate(&doomed.GetGameObject());
      // Destroying the target alone leaves the list as it is; it's the clean at the start of this
      // nested dispatch that takes the entry out. The nested walk then runs normally and saves 2,
      // and the outer one finds its list changed and throws.
      score.value(2);  // its clean drops the doomed callback
    }
  }));
  EXPECT_THROW(score.value(1), InvalidOperationError);
  EXPECT_EQ(journal, (Lines{"doomed", "writer 1", "writer 2"}));
  EXPECT_EQ(Stored(), "2") << "the nested write saved; the outer one did not";
}

TEST_F(VeskVarNotification, AnErrorFromACallbackEndsTheDispatchAndSkipsSave) {
  // Stands in the parameterless list ahead of "later", so everything after it is cut off: the next
  // callback, the text notice and the save.
  score.BindListener([] { throw std::runtime_error("listener failed"); });
  score.BindListener([&] { journal.push_back("later"); });
  int notices = 0;
  score.OnStringValueChanged.Add([&](const std::string&) { ++notices; });
  EXPECT_THROW(score.value(4), std::runtime_error);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(Stored(), "-");
  // The variable and the store now disagree: the value is 4 and no entry exists.
  EXPECT_EQ(score.value(), 4);
}

TEST_F(VeskVarNotification, DestroyedTargetsAreDroppedAtTheNextDispatchFreeCallbacksStay) {
  Target& kept = MakeTarget("kept");
  Target& doomed = MakeTarget("doomed");
  score.BindListener(&doomed, &Target::Hit);
  score.BindListener(&kept, &Target::Hit);
  score.BindListener(VeskInt::CallbackT(&doomed, [&](int) { journal.push_back("doomed typed"); }));
  score.BindListener([&] { journal.push_back("free"); });
  // One entry for each callback with a target, whatever its kind: doomed twice and kept once. The
  // free callback adds none.
  ASSERT_EQ(score.Listeners().size(), 3u);

  score.value(1);
  EXPECT_EQ(doomed.calls, 1);
  // This form of destruction is deferred, so a step has to pass before the second write can find
  // the target gone.
  engine::Object::Destroy(&doomed.GetGameObject());
  Step();
  score.value(2);

  EXPECT_EQ(kept.calls, 2);
  // The first write gives "free" and "doomed typed", the second only "free".
  EXPECT_EQ(journal, (Lines{"free", "doomed typed", "free"}));
  EXPECT_EQ(score.CallbackCount(), 2u);
  EXPECT_EQ(score.TypedCallbackCount(), 0u);
  EXPECT_EQ(score.Listeners(), (std::vector<engine::ObjectId>{kept.Id()}));
}

TEST_F(VeskVarNotification, ATargetDestroyedDuringTheWalkIsNotCalled) {
  Target& doomed = MakeTarget();
  // The clean has already been done when this runs, so the entries behind it are still in the
  // list. Each target must therefore be tested again just before its call.
  score.BindListener([&] { engine::Object::DestroyImmediate(&doomed.GetGameObject()); });
  score.BindListener(&doomed, &Target::Hit);
  score.BindListener(VeskInt::Callback(&doomed, [&] { journal.push_back("doomed lambda"); }));
  score.value(1);
  EXPECT_TRUE(journal.empty());
  // Skipping a dead target isn't a change of the list, so the walk ends normally and the save
  // takes place.
  EXPECT_EQ(Stored(), "1");
}

// The clean before the walk drops a callback that has no target; the list
// still holds one with a target, which must still be tested when its target
// goes during the walk.
TEST_F(VeskVarNotification, ACleanDroppingATargetlessCallbackKeepsTheTargetTestsOfTheRest) {
  Target& doomed = MakeTarget();
  score.BindListener(static_cast<Target*>(nullptr), &Target::Hit);  // needs a target, has none
  bool destroyed = false;
  score.BindListener([&] {
    // The flag is needed because this callback runs again on the second write, when the target no
    // longer exists.
    if (!destroyed) engine::Object::DestroyImmediate(&doomed.GetGameObject());
    destroyed = true;
  });
  score.BindListener(VeskInt::Callback(&doomed, [&] { journal.push_back("doomed"); }));
  score.value(1);
  EXPECT_TRUE(journal.empty());
  // Three were bound and the clean before the first walk dropped the one without a target. The
  // doomed callback was skipped but still counts, since no clean has run after its target went.
  EXPECT_EQ(score.CallbackCount(), 2u);
  score.value(2);
  EXPECT_TRUE(journal.empty());
  // The clean of the second write drops it, and the destroying callback is left alone.
  EXPECT_EQ(score.CallbackCount(), 1u);
}

TEST_F(VeskVarNotification, BindingIgnoresMissingCallbacksAndKeepsDuplicates) {
  // Empty callbacks are turned away at binding and never enter the count, unlike a member callback
  // without a target, which is accepted and goes at the next clean.
  score.BindListener(VeskInt::Callback());
  score.BindListener(VeskInt::CallbackT());
  Target& target = MakeTarget();
  score.BindListener(&target, &Target::Hit);
  score.BindListener(&target, &Target::Hit);
  score.BindListener(static_cast<Target*>(nullptr), &Target::Hit);  // needs a target, has none
  // The same target bound twice plus the one without a target; the two empty ones aren't among
  // them.
  EXPECT_EQ(score.CallbackCount(), 3u);
  score.value(1);
  EXPECT_EQ(target.calls, 2);
  EXPECT_EQ(score.CallbackCount(), 2u) << "the target-less member callback is dropped";
  EXPECT_EQ(score.Listeners().size(), 2u);
  // Works on the list of targets only, so the target would still be called twice on the next
  // write.
  score.RemoveTarget(VeskInt::Callback(&target, &Target::Hit));
  EXPECT_EQ(score.Listeners().size(), 1u) << "one occurrence of the target goes";
  EXPECT_EQ(score.CallbackCount(), 2u) << "the callbacks stay";
}

TEST_F(VeskVarNotification, OutsidePlayAWriteEditsTheDefaultAndNotifiesNobody) {
  int calls = 0;
  score.BindListener([&] { ++calls; });
  // Set directly, without notifying, to show that the write outside play leaves it alone.
  score._runtimeValue = 7;
  SetPlaying(false);
  score.value(3);
  EXPECT_EQ(score._defaultValue, 3);
  EXPECT_EQ(score._runtimeValue, 7);
  // Reading follows the same rule as writing: outside play it gives the default 3, and back in
  // play the untouched 7.
  EXPECT_EQ(score.value(), 3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Stored(), "-");
  SetPlaying(true);
  EXPECT_EQ(score.value(), 7);
}

TEST_F(VeskVarNotification, DebugModeWritesTheChangedLine) {
  // The debug flag is still off, so this change must leave no line.
  score.value(1);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Info), 0);
  score.DebugMode = true;
  score.value(-12);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Changed score to -12"));
}

TEST_F(VeskVarNotification, SetValueAcceptsExactlyTheVariablesKind) {
  VeskMenuState& menu = Make<VeskMenuState>("menu");
  int calls = 0;
  menu.BindListener([&] { ++calls; });

  menu.SetValue(std::any(GameState::Menu));
  // 8 is the number of Main, yet a plain integer is refused, just like a member of another
  // enumeration. There's no conversion: each is logged and leaves the value and the callbacks
  // alone.
  menu.SetValue(std::any(8));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "The parameter value type is different from the class type"), 2);
  EXPECT_EQ(menu.value(), MenuState::None);
  EXPECT_EQ(calls, 0);

  menu.SetValue(std::any(MenuState::Main));
  EXPECT_EQ(menu.value(), MenuState::Main);
  EXPECT_EQ(calls, 1);
  // An accepted value takes the normal path of a write, so it also notifies and saves.
  EXPECT_EQ(Store().GetString("VeskVarmenu"), "Main");
}

TEST_F(VeskVarNotification, TextFormsOfEveryInstance) {
  EXPECT_EQ(Make<VeskBool>("b").GetStringValue(), "False");
  VeskInt& i = Make<VeskInt>("i");
  i.value(-42);
  EXPECT_EQ(i.GetStringValue(), "-42");
  VeskMenuState& m = Make<VeskMenuState>("m");
  m.value(MenuState::EndComplete);
  EXPECT_EQ(m.GetStringValue(), "EndComplete");
  // A value without a member gives its digits, the same as in the store.
  m.value(static_cast<MenuState>(40));
  EXPECT_EQ(m.GetStringValue(), "40");
  VeskLayerMask& mask = Make<VeskLayerMask>("mask");
  mask.value(MaskFromBits(5));
  // The text doesn't show the bits, so listeners to the text notice can't tell one mask from
  // another.
  EXPECT_EQ(mask.GetStringValue(), "LayerMask");
  VeskString& s = Make<VeskString>("s");
  s.value("hello");
  EXPECT_EQ(s.GetStringValue(), "hello");
  VeskSceneObject& o = Make<VeskSceneObject>("o");
  // Without an object the text is empty rather than an error.
  EXPECT_EQ(o.GetStringValue(), "");
  o.value(engine::GameObject::Create("Diver"));
  EXPECT_EQ(o.GetStringValue(), o.value()->ToString());
  EXPECT_EQ(Make<VeskSceneReference>("r").GetStringValue(), "SceneReference");

  // Floats follow the device's number format, vectors never do.
  engine::Services::Current().Culture().SetCurrent(*engine::Culture::FromName("de-DE"));
  VeskFloat& f = Make<VeskFloat>("f");
  f.value(1.23456789f);
  // Seven significant digits with the German comma: 1.23456789 is rounded to 1,234568.
  EXPECT_EQ(f.GetStringValue(), "1,234568");
  VeskVector2& v2 = Make<VeskVector2>("v2");
  v2.value({1.0f, -2.5f});
  EXPECT_EQ(v2.GetStringValue(), "(1.0, -2.5)");
  VeskVector3& v3 = Make<VeskVector3>("v3");
  v3.value({0.25f, 10.0f, -0.04f});
  // One decimal for each part: 0.25 becomes 0.3, and -0.04 rounds to zero and loses its sign.
  EXPECT_EQ(v3.GetStringValue(), "(0.3, 10.0, 0.0)");
}

TEST_F(VeskVarNotification, ValueTypesTellEnumerationsAndObjectKinds) {
  VeskGameState& state = Make<VeskGameState>("state");
  const VeskValueType stateType = state.GetValueType();
  EXPECT_TRUE(stateType.IsEnum());
  EXPECT_EQ(stateType.Name(), "GameState");
  // Asserted rather than expected, because the next line reads index 3.
  ASSERT_EQ(stateType.EnumMembers().size(), 4u);
  EXPECT_EQ(stateType.EnumMembers()[3].name, "Menu");
  EXPECT_FALSE(score.GetValueType().IsEnum());
  EXPECT_TRUE(score.GetValueType().Is<int>());

  VeskSceneObject& o = Make<VeskSceneObject>("o");
  // The type comes from the object held, so it can change during the run: the variable's own class
  // while empty, the object's class once one is assigned.
  EXPECT_TRUE(o.GetValueType().Is<VeskSceneObject>()) << "no value: the asset's own class";
  o.value(engine::GameObject::Create("Diver"));
  EXPECT_TRUE(o.GetValueType().Is<engine::GameObject>());
}

TEST_F(VeskVarNotification, ResetsSetTheDefaultOrTheZeroWithoutNotifying) {
  int calls = 0;
  score.BindListener([&] { ++calls; });
  score._defaultValue = 4;
  score._runtimeValue = 9;
  score.ResetRuntimeToDefault();
  EXPECT_EQ(score.value(), 4);
  // Goes to zero and not to the default, which is still 4 here; that is the difference between the
  // two resets.
  score.ResetRuntime();
  EXPECT_EQ(score.value(), 0);
  VeskVector3& v = Make<VeskVector3>("v");
  // A sum of zero is enough here, since the parts start as 1, 2 and 3 and leaving any of them in
  // place would make it positive.
  v._runtimeValue = {1, 2, 3};
  v.ResetRuntime();
  EXPECT_EQ(v.value().x + v.value().y + v.value().z, 0.0f);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace vesk::testing
