// VeskEvent: dispatch over a copy, weak targets, the not-playing branch and
// the inspector texts.

#include <string>
#include <vector>

#include "tests/variables/VariablesFixture.h"
#include "variables/VeskEvent.h"

namespace vesk::testing {
namespace {

using Lines = std::vector<std::string>;

// Holds one event and a journal in which callbacks record the order they ran in. The event is made
// after the base fixture has built the engine context, and is not enabled unless a test does so.
class VeskEventTest : public VariablesFixture {
 public:
  VeskEventTest() : onGoal(Make<VeskEvent>("onGoal")) {}
  VeskEvent& onGoal;
  Lines journal;
};

TEST_F(VeskEventTest, DispatchCallsInBindingOrderThenTheEmptyTextNotice) {
  onGoal.BindListener([&] { journal.push_back("a"); });
  onGoal.BindListener([&] { journal.push_back("b"); });
  // Bound separately from the first "a", so both entries run, each in its own position.
  onGoal.BindListener([&] { journal.push_back("a"); });
  onGoal.OnStringValueChanged.Add([&](const std::string& text) { journal.push_back("text[" + text + "]"); });
  onGoal.Dispatch();
  EXPECT_EQ(journal, (Lines{"a", "b", "a", "text[]"}));
  // The three listeners are counted; the text callback is not.
  EXPECT_EQ(onGoal._dispatchText(), "Dispatch (3)");
  EXPECT_EQ(onGoal.GetStringValue(), "");
}

TEST_F(VeskEventTest, ChangesDuringADispatchTakeEffectFromTheNextOne) {
  bool once = false;
  onGoal.BindListener([&] {
    journal.push_back("binder");
    // Bound while the first dispatch is running over its copy, so "new" is first heard in the
    // second one. The flag limits this to one binding; otherwise the list would grow with each
    // dispatch.
    if (!once) onGoal.BindListener([&] { journal.push_back("new"); });
    once = true;
  });
  onGoal.BindListener([&] {
    journal.push_back("clearer");
    onGoal.ClearCallbacks();  // the base's empty form: events keep their lists
  });
  onGoal.Dispatch();
  EXPECT_EQ(journal, (Lines{"binder", "clearer"}));
  journal.clear();
  onGoal.Dispatch();
  EXPECT_EQ(journal, (Lines{"binder", "clearer", "new"}));
}

TEST_F(VeskEventTest, DestroyedTargetsAreDroppedFreeCallbacksStay) {
  Target& doomed = MakeTarget("doomed");
  Target& kept = MakeTarget("kept");
  onGoal.BindListener(&doomed, &Target::Hit);
  onGoal.BindListener(&kept, &Target::Hit);
  onGoal.BindListener([&] { journal.push_back("free"); });
  // Two of the three callbacks have a target; the free lambda is not counted as a listener.
  EXPECT_EQ(onGoal._listenersText(), "Listeners [2]");
  // Destroyed at once, so the target is already gone when the dispatch reaches its callback. That
  // dispatch drops the entry, which leaves two callbacks: the kept target's and the free one.
  engine::Object::DestroyImmediate(&doomed.GetGameObject());
  onGoal.Dispatch();
  EXPECT_EQ(kept.calls, 1);
  EXPECT_EQ(journal, (Lines{"free"}));
  EXPECT_EQ(onGoal.CallbackCount(), 2u);
  EXPECT_EQ(onGoal.Listeners(), (std::vector<engine::ObjectId>{kept.Id()}));
}

TEST_F(VeskEventTest, OutsidePlayBindingIsIgnoredAndADispatchEmptiesTheLists) {
  onGoal.BindListener([&] { journal.push_back("bound in play"); });
  SetPlaying(false);
  EXPECT_FALSE(onGoal._isPlaying());
  onGoal.BindListener([&] { journal.push_back("bound outside"); });
  EXPECT_EQ(onGoal.CallbackCount(), 1u);
  // Outside play a dispatch calls nothing, not even the callback bound during play, and clears the
  // list instead.
  onGoal.Dispatch();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(onGoal.CallbackCount(), 0u);
}

TEST_F(VeskEventTest, EnableMarksTheEventAndLeavesTheBaseOperationsEmpty) {
  onGoal.OnAssetEnabled();
  EXPECT_TRUE(onGoal.IsVeskEvent());
  // An event has no value to store, so Save and Load must leave the settings store without
  // entries, even after enabling.
  onGoal.Save();
  onGoal.Load();
  EXPECT_EQ(Store().Count(), 0u);
  EXPECT_TRUE(onGoal.GetValueType().Is<VeskEvent>());
  EXPECT_EQ(onGoal.GetRemoteVariable(), "");
}

}  // namespace
}  // namespace vesk::testing
