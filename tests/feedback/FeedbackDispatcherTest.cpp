/*
 * Runs dispatches against a manager that keeps a journal and checks what happens at once, what
 * waits for the end of the frame and what a miss returns. A test puts assets in the fixture's
 * list, calls Execute and reads the journal; play lines appear only after Step. The pre-step works
 * on the asset's own record, and the counter it raises travels into the copies, so the number in a
 * play line tells whether the copy was taken before or after it. Misses are seen as a null result
 * together with a captured log line.
 */
#include "feedback/FeedbackDispatcher.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "feedback/FOVData.h"
#include "feedback/FeedbackManager.h"
#include "feedback/FeedbackRuntimeObject.h"
#include "feedback/ParticleEffectsData.h"
#include "feedback/SlowMotionData.h"
#include "feedback/VibrationData.h"
#include "variables/VeskAssets.h"
#include "tests/feedback/FeedbackFixture.h"

namespace vesk::testing {
namespace {

using engine::LogLevel;

// A record kind whose manager writes down every step it is given.
class ProbeManager;
class ProbeData : public FeedbackData {
 public:
  std::string label;
  // Set by the pre-step on the asset's record; copies carry it.
  int preStepCount = 0;
  // Both overrides only name the manager class and leave finding it to the base helper, so the
  // journal stays empty unless a test has added a ProbeManager.
  void PreExecute(BaseGameData* gameData, FeedbackType type) override { PreExecuteOn<ProbeManager>(gameData, type); }
  void Execute(BaseGameData* gameData, FeedbackType type) override { ExecuteOn<ProbeManager>(gameData, type); }
  // The copy constructor carries the label, the enabled flag and the counter along. A copy made
  // after one pre-step therefore starts with a count of 1.
  std::shared_ptr<FeedbackData> Clone() const override { return std::make_shared<ProbeData>(*this); }
};

class ProbeManager : public FeedbackManager {
 public:
  using FeedbackManager::Execute;
  void PreExecute(FeedbackData* data, FeedbackType type) override {
    // The cast is unchecked. It holds because ProbeData is the kind that forwards to this manager.
    auto* probe = static_cast<ProbeData*>(data);
    ++probe->preStepCount;
    journal.push_back("pre " + probe->label + " " + EnumToString(type));
  }
  void Execute(FeedbackData* data, FeedbackType type) override {
    auto* probe = static_cast<ProbeData*>(data);
    // The count is read from the record handed in: "play a Goal 1" means the copy was taken after
    // one pre-step, and a 0 at the end would mean it was taken before.
    journal.push_back("play " + probe->label + " " + EnumToString(type) + " " + std::to_string(probe->preStepCount));
    played.push_back(data);
  }
  std::vector<std::string> journal;
  // Raw pointers, kept for comparing identity. They own nothing, so the runtime object has to stay
  // alive while they are compared with its copies.
  std::vector<const FeedbackData*> played;
};

// Each call makes a separate record, so counters are not shared between assets or tests.
std::shared_ptr<ProbeData> Probe(std::string label, bool enabled = true) {
  auto probe = std::make_shared<ProbeData>();
  probe->label = std::move(label);
  probe->enabled = enabled;
  return probe;
}

class FeedbackDispatch : public FeedbackFixture {};

TEST_F(FeedbackDispatch, PreStepsRunAtOnceOnTheAssetAndCopiesPlayAtTheEndOfTheFrame) {
  ProbeManager& manager = AddManager<ProbeManager>();
  auto first = Probe("a");
  auto second = Probe("b");
  const FeedbackObject& asset = AddAsset("Goal", {first, second});

  // The runtime object is kept through the steps below because its copies are compared with the
  // pointers the manager saw.
  const auto runtime = FeedbackDispatcher::Execute(FeedbackType::Goal);
  ASSERT_NE(runtime, nullptr);
  EXPECT_EQ(manager.journal, (std::vector<std::string>{"pre a Goal", "pre b Goal"}));
  EXPECT_EQ(first->preStepCount, 1) << "the pre-step ran on the asset's own record";
  ASSERT_EQ(runtime->feedbacks.size(), 2u);
  EXPECT_NE(runtime->feedbacks[0].get(), first.get()) << "copies, not the asset's records";
  EXPECT_EQ(static_cast<ProbeData&>(*runtime->feedbacks[0]).preStepCount, 1) << "copied after the pre-step";
  EXPECT_EQ(asset.feedbacks.size(), 2u);

  Step();
  EXPECT_EQ(manager.journal,
            (std::vector<std::string>{"pre a Goal", "pre b Goal", "play a Goal 1", "play b Goal 1"}));
  // The manager must be given the very copies the caller holds. Otherwise changes the caller makes
  // to them before the end of the frame would not reach the effect.
  EXPECT_EQ(manager.played, (std::vector<const FeedbackData*>{runtime->feedbacks[0].get(), runtime->feedbacks[1].get()}));
  // Three more frames add nothing: two pre lines and two play lines stay four in total.
  Step(3);
  EXPECT_EQ(manager.journal.size(), 4u) << "one end-of-frame step per dispatch";
}

TEST_F(FeedbackDispatch, ByTypeByNameAndByNumber) {
  ProbeManager& manager = AddManager<ProbeManager>();
  AddAsset("Goal", {Probe("g")});
  struct Case {
    const char* text;
    bool plays;
  };
  // The name has to match in full and in case, while "5" is read as the number of the member Goal.
  for (const Case& c : {Case{"Goal", true}, Case{"5", true}, Case{"goal", false}, Case{"Goalx", false}, Case{"", false}}) {
    SCOPED_TRACE(c.text);
    log.Clear();
    manager.journal.clear();
    const auto runtime = FeedbackDispatcher::Execute(std::string_view(c.text));
    EXPECT_EQ(runtime != nullptr, c.plays);
    // No frame is stepped between the cases, so a hit leaves one pre line and no play line.
    EXPECT_EQ(manager.journal.size(), c.plays ? 1u : 0u);
    EXPECT_EQ(log.Count(LogLevel::Info, std::string("FeedbackType '") + c.text + "' wasn't found!"), c.plays ? 0 : 1);
  }
}

TEST_F(FeedbackDispatch, AMemberWithoutAssetErrsAtEveryDispatchAndAnAssetAddedLaterIsFoundAtTheNextMiss) {
  ProbeManager& manager = AddManager<ProbeManager>();
  AddAsset("Goal", {Probe("g")});
  EXPECT_EQ(FeedbackDispatcher::Execute(FeedbackType::Wasted), nullptr);
  EXPECT_EQ(FeedbackDispatcher::Execute("Wasted"), nullptr);
  // The enum and the text form end in the same error, one line for each call.
  EXPECT_EQ(log.Count(LogLevel::Error, "Feedback Wasted not found."), 2);
  // A number passes the text lookup even when no member has it, so the dispatch fails later, at
  // the asset, with an error instead of the info line for unknown text.
  EXPECT_EQ(FeedbackDispatcher::Execute("42"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Feedback 42 not found."), 1) << "a number naming no member reads as itself";

  // The asset goes into the list after earlier lookups have already filled the map. The next
  // dispatch misses, rebuilds and finds it within the same call.
  AddAsset("Wasted", {Probe("w")});
  EXPECT_NE(FeedbackDispatcher::Execute(FeedbackType::Wasted), nullptr) << "the miss rebuilt the map";
  EXPECT_EQ(manager.journal, (std::vector<std::string>{"pre w Wasted"}));
}

TEST_F(FeedbackDispatch, TheListenerHearsEveryDispatchThatPlaysAfterItsPreStepsAndNoMiss) {
  ProbeManager& manager = AddManager<ProbeManager>();
  AddAsset("Goal", {Probe("g")});
  AddAsset("Jump", {Probe("j", false)});
  std::vector<std::string> heard;
  // The lambda refers to locals of this test, so it must not be called once they are gone.
  FeedbackDispatcher::SetDispatchListener([&](FeedbackType type) {
    heard.push_back(EnumToString(type) + " after " + std::to_string(manager.journal.size()) + " pre-steps");
  });
  ASSERT_NE(FeedbackDispatcher::Execute(FeedbackType::Goal), nullptr);
  ASSERT_NE(FeedbackDispatcher::Execute("Jump"), nullptr);
  EXPECT_EQ(FeedbackDispatcher::Execute(FeedbackType::Wasted), nullptr);
  EXPECT_EQ(FeedbackDispatcher::Execute("goal"), nullptr);
  // Goal's single pre-step is in the journal before the listener runs. Jump's only record is
  // disabled and adds none, so the size is still 1 at the second call.
  EXPECT_EQ(heard, (std::vector<std::string>{"Goal after 1 pre-steps", "Jump after 1 pre-steps"}))
      << "a dispatch of disabled records still plays its event; misses are not heard";

  FeedbackDispatcher::SetDispatchListener(nullptr);
  ASSERT_NE(FeedbackDispatcher::Execute(FeedbackType::Goal), nullptr);
  EXPECT_EQ(heard.size(), 2u) << "removed";
}

TEST_F(FeedbackDispatch, AnAssetThatNoLongerExistsErrsWithoutARebuild) {
  AddManager<ProbeManager>();
  FeedbackObject& first = AddAsset("Goal", {Probe("old")});
  // This dispatch puts the first asset in the map. Without it the later lookup would be a plain
  // miss and would find the new asset.
  ASSERT_NE(FeedbackDispatcher::Execute(FeedbackType::Goal), nullptr);
  engine::Object::DestroyImmediate(&first);
  AddAsset("Goal", {Probe("new")});
  // The map still has an entry under the name Goal, so the dead asset is not treated as a miss and
  // the replacement in the list is not picked up.
  EXPECT_EQ(FeedbackDispatcher::Execute(FeedbackType::Goal), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Feedback Goal not found."), 1);
}

TEST_F(FeedbackDispatch, WithoutGameDataNothingIsDispatched) {
  engine::Object::DestroyImmediate(data);
  EXPECT_EQ(FeedbackDispatcher::Execute(FeedbackType::Goal), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Feedback Goal not found."), 1);
}

TEST_F(FeedbackDispatch, DisabledRecordsAreCopiedButNeverStepped) {
  ProbeManager& manager = AddManager<ProbeManager>();
  AddAsset("Jump", {Probe("off", false), Probe("on"), Probe("later")});
  const auto runtime = FeedbackDispatcher::Execute(FeedbackType::Jump);
  ASSERT_NE(runtime, nullptr);
  ASSERT_EQ(runtime->feedbacks.size(), 3u);
  EXPECT_FALSE(runtime->feedbacks[0]->enabled);
  // All three records are of one class, and the copy listed last is the one found by type.
  EXPECT_EQ(runtime->Find<ProbeData>(), runtime->feedbacks[2]) << "the table keeps one copy per class";
  runtime->feedbacks[2]->enabled = false;  // the raiser turns a copy off within the frame
  Step();
  // The flag is read at both steps: "off" is skipped twice, "on" gets both lines, and "later" has
  // its pre line but no play line because its copy was turned off in between.
  EXPECT_EQ(manager.journal, (std::vector<std::string>{"pre on Jump", "pre later Jump", "play on Jump 1"}));
}

TEST_F(FeedbackDispatch, TwoDispatchesInOneFrameKeepTheirOrder) {
  ProbeManager& manager = AddManager<ProbeManager>();
  AddAsset("SlowmotionEnd", {Probe("end")});
  AddAsset("SlowmotionStart", {Probe("start")});
  FeedbackDispatcher::Execute(FeedbackType::SlowmotionEnd);
  FeedbackDispatcher::Execute(FeedbackType::SlowmotionStart);
  // Both pre-steps are done before either play, since plays wait for the end of the frame across
  // dispatches and then run in the order of the calls.
  EXPECT_EQ(manager.journal, (std::vector<std::string>{"pre end SlowmotionEnd", "pre start SlowmotionStart"}));
  Step();
  EXPECT_EQ(manager.journal,
            (std::vector<std::string>{"pre end SlowmotionEnd", "pre start SlowmotionStart", "play end SlowmotionEnd 1",
                                      "play start SlowmotionStart 1"}));
}

TEST_F(FeedbackDispatch, AMissingManagerWarnsAtBothStepsAndTheOtherEffectsPlay) {
  ProbeManager& manager = AddManager<ProbeManager>();
  // The vibration record comes first, so the probe's lines show that the loop goes on past a
  // record without a manager.
  AddAsset("Land", {std::make_shared<VibrationData>(), Probe("p")});
  ASSERT_NE(FeedbackDispatcher::Execute(FeedbackType::Land), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "There are no VibrationManager"), 1);
  Step();
  // The manager is looked for again at the end of the frame, which gives the second warning.
  EXPECT_EQ(log.Count(LogLevel::Warning, "There are no VibrationManager"), 2);
  EXPECT_EQ(manager.journal, (std::vector<std::string>{"pre p Land", "play p Land 1"}));
}

TEST_F(FeedbackDispatch, AccessorsGiveTheCopyOrADetachedDefault) {
  auto particles = std::make_shared<ParticleEffectsData>();
  particles->scaleFactor = 4.0f;
  AddAsset("Diamond", {particles});
  const auto runtime = FeedbackDispatcher::Execute(FeedbackType::Diamond);
  ASSERT_NE(runtime, nullptr);
  // For a kind the asset lacks, this accessor gives null, while the vibration accessor below gives
  // a default record. Callers have to check the first and may use the second directly.
  EXPECT_EQ(runtime->GetFOVData(), nullptr);
  EXPECT_EQ(runtime->GetParticleData()->scaleFactor, 4.0f);
  EXPECT_EQ(runtime->GetParticleData(), runtime->GetParticleData());
  const auto vibration = runtime->GetVibrationData();
  ASSERT_NE(vibration, nullptr);
  EXPECT_NE(vibration, runtime->GetVibrationData()) << "a new default each time, owned by no dispatch";
  EXPECT_EQ(vibration->hapticType, engine::HapticKind::Selection);
  // A null asset is accepted and gives an empty list.
  EXPECT_EQ(FeedbackRuntimeObject(nullptr).feedbacks.size(), 0u);
}

TEST_F(FeedbackDispatch, DesignerDataGivesTheRecordsOfEachKind) {
  auto* asset = dynamic_cast<FeedbackObject*>(VeskAssets::LoadFromText("Goal", R"({
    "class": "FeedbackObject",
    "SlowMotion": [{"timeScale": 0.25, "resetTimeScale": true}],
    "FOV": [{"enabled": false, "FOV": 80, "startEase": 9}]
  })"));
  ASSERT_NE(asset, nullptr);
  // The records come out in an order of kinds, not in the order of the text: SlowMotion is written
  // first but is found at index 1, after FOV.
  ASSERT_EQ(asset->feedbacks.size(), 2u);
  const auto* fov = dynamic_cast<const FOVData*>(asset->feedbacks[0].get());
  const auto* slow = dynamic_cast<const SlowMotionData*>(asset->feedbacks[1].get());
  ASSERT_NE(fov, nullptr);
  ASSERT_NE(slow, nullptr);
  EXPECT_FALSE(fov->enabled);
  EXPECT_EQ(fov->FOV, 80.0f);
  EXPECT_EQ(fov->startEase, engine::EaseKind::OutCubic);
  EXPECT_TRUE(fov->hasEnd) << "unlisted fields keep their defaults";
  EXPECT_EQ(slow->timeScale, 0.25f);
  EXPECT_TRUE(slow->resetTimeScale);
}

// A plain test without the fixture: the name is worked out with no engine context set up.
// "FOVData" loses its ending and leaves "FOV".
TEST(FeedbackDataName, DropsDataAndFeedback) {
  EXPECT_EQ(FOVData().myName(), "FOV");
  EXPECT_EQ(ParticleEffectsData().myName(), "ParticleEffects");
}

}  // namespace
}  // namespace vesk::testing
