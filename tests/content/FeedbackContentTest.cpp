// The shipped game's feedback effects: the designer records load and reach
// the managers of the main scene, and the events of the road play them,
// headless on fixed 1/60 s frames.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "characters/camera/BaseCameraManager.h"
#include "characters/camera/BaseVirtualCamera.h"
#include "content/FeedbackRig.h"
#include "content/GameContent.h"
#include "content/SplashScene.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/presenter/PostSettings.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/core/FieldList.h"
#include "feedback/FOVData.h"
#include "feedback/FeedbackDispatcher.h"
#include "feedback/FeedbackObject.h"
#include "feedback/FeedbacksList.h"
#include "feedback/ParticleEffectsData.h"
#include "feedback/PostProcessData.h"
#include "feedback/VignetteData.h"
#include "feedback/ScreenshakeData.h"
#include "feedback/SlowMotionData.h"
#include "feedback/SlowMotionManager.h"
#include "feedback/TextEffectsData.h"
#include "feedback/VibrationData.h"
#include "game/GameData.h"
#include "game/GameInstance.h"
#include "game/GoalTarget.h"
#include "ui/UICanvas.h"
#include "ui/UIView.h"
#include "variables/VeskAssets.h"
#include "variables/VeskEvent.h"
#include "variables/VeskMenuState.h"

namespace vesk::testing {
namespace {

// Checks feedback twice: first as data, by reading the records and the JSON behind them, then as
// running effects. The constructor opens the game and counts the log lines of the load. Each test
// then calls BootToMainMenu, and the two that raise effects go on with StartLevel before they call
// FeedbackDispatcher::Execute. Effects last only some frames, so the tests poll the scene through
// StepUntil, keep the extremes they see and then wait for the resting state. The shared log
// capture spans the whole test, which lets MissingManagerWarnings look back over it at the end.
class ShippedFeedback : public ::testing::Test {
 protected:
  ShippedFeedback() {
    engine::Log::SetConsoleEnabled(false);
    // A constructor cannot use the ASSERT macros, since they return from the function. A failed
    // open is recorded here and the test body still runs; BootToMainMenu returns false on a null
    // data.
    EXPECT_TRUE(game.Open());
    data = game.data;
    // Counted straight after Open and before any boot, so only loading can add to it. Two warnings
    // and one error give 3.
    loadLines = log.CountLevel(engine::LogLevel::Warning) + log.CountLevel(engine::LogLevel::Error);
  }
  // Closes the game while the console is still silenced, so lines logged during the shutdown stay
  // off the test output.
  ~ShippedFeedback() override {
    game.Close();
    engine::Log::SetConsoleEnabled(true);
  }

  // Boots "Splash" and steps until the main menu shows over a loaded level.
  bool BootToMainMenu() {
    if (data == nullptr) return false;
    int levelsLoaded = 0;
    // Bound before Boot, so a level that loads early in the boot is counted too.
    data->onLevelLoaded->BindListener(VeskEvent::Callback([&levelsLoaded] { ++levelsLoaded; }));
    game.Boot();
    // The menu and the level are waited for together; whichever comes last ends the wait.
    return StepUntil([&] { return ScreenShown(MenuState::Main) && levelsLoaded >= 1; });
  }
  // From the main menu into the contest: the level plays.
  bool StartLevel() {
    // One attempt only: a failed tap returns at once, without stepping a frame.
    if (!testsupport::ShippedGame::Tap("Play")) return false;
    return StepUntil([] { return ScreenShown(MenuState::Game); });
  }
  bool StepUntil(const std::function<bool()>& done, double seconds = 10.0) { return game.StepUntil(done, seconds); }
  void StepSeconds(double seconds) { game.StepSeconds(seconds); }
  static bool ScreenShown(MenuState state) { return testsupport::ShippedGame::ScreenShown(state); }
  // Matches by object name against the enum member's name, skips handles whose object is gone, and
  // returns null when nothing matches.
  FeedbackObject* Asset(FeedbackType type) const {
    for (const engine::Handle<FeedbackObject>& handle : data->feedbacks->objects) {
      if (handle.Exists() && handle->Name() == EnumToString(type)) return handle.Get();
    }
    return nullptr;
  }
  // Lines of the manager lookup that found no effect manager.
  int MissingManagerWarnings() const {
    int count = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
      // Searching backwards from position 0 can match only at the start of the message, so this is
      // a prefix test. The same words later in a line do not count.
      if (entry.level == engine::LogLevel::Warning && entry.message.rfind("There are no ", 0) == 0 &&
          entry.message.find("Manager") != std::string::npos) {
        ++count;
      }
    }
    return count;
  }
  static double TimeScale() { return engine::Time::Current().TimeScale(); }

  // Declared before game, so it exists before the game is constructed and is destroyed after it.
  engine::LogCapture log;
  testsupport::ShippedGame game{"content"};
  GameData* data = nullptr;
  int loadLines = 0;
};

// Works in three passes: the raised events have records, the raw JSON uses only declared settings,
// and the typed records keep within limits. The last pass needs the boot, because the particle
// templates come from the main scene.
TEST_F(ShippedFeedback, EveryRaisedEventHasSaneRecordsThatLoadCleanly) {
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->feedbacks.Exists());
  EXPECT_EQ(loadLines, 0) << "the game data and its feedback objects load without warnings or errors";

  // Every member the road raises (by value or by name).
  for (FeedbackType type : {FeedbackType::Collision, FeedbackType::Diamond, FeedbackType::Finish, FeedbackType::Goal,
                            FeedbackType::Jump, FeedbackType::Land, FeedbackType::Slowmotion,
                            FeedbackType::SlowmotionEnd, FeedbackType::SlowmotionStart}) {
    const FeedbackObject* asset = Asset(type);
    ASSERT_NE(asset, nullptr) << EnumToString(type);
    EXPECT_FALSE(asset->feedbacks.empty()) << EnumToString(type) << " plays nothing";
  }

  // The loader skips members it does not know, so a misspelt setting would
  // silently keep its default: every member of the files must be declared.
  const std::map<std::string, const engine::FieldList*> kinds{
      {"FOV", &engine::FieldListOf<FOVData>()},
      {"Screenshake", &engine::FieldListOf<ScreenshakeData>()},
      {"SlowMotion", &engine::FieldListOf<SlowMotionData>()},
      {"Vibration", &engine::FieldListOf<VibrationData>()},
      {"ParticleEffects", &engine::FieldListOf<ParticleEffectsData>()},
      {"TextEffects", &engine::FieldListOf<TextEffectsData>()},
      {"Vignette", &engine::FieldListOf<VignetteData>()}};
  // Goes over the whole enum and not just the raised events, so each member needs a readable file.
  for (const engine::EnumName& member : EnumMembersOf<FeedbackType>()) {
    std::ifstream file(VeskAssets::Folder() / (std::string(member.name) + ".json"));
    // With exceptions off, a missing or malformed file parses to a discarded value. The object
    // check below then fails with the member's name instead of an exception ending the test.
    const nlohmann::json asset = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(asset.is_object()) << member.name;
    for (const auto& [kind, records] : asset.items()) {
      // The one top-level key that holds no records; any other key must be a known kind, or the
      // test stops.
      if (kind == "class") continue;
      const auto fields = kinds.find(kind);
      ASSERT_NE(fields, kinds.end()) << member.name << ": " << kind;
      for (const nlohmann::json& record : records) {
        for (const auto& [setting, value] : record.items()) {
          // A setting written as "duratoin" would find no field and be reported with its file and
          // kind.
          EXPECT_NE(fields->second->Find(setting), nullptr) << member.name << ": " << kind << "." << setting;
        }
      }
    }
  }

  ASSERT_TRUE(BootToMainMenu());
  for (const engine::Handle<FeedbackObject>& handle : data->feedbacks->objects) {
    ASSERT_TRUE(handle.Exists());
    const std::string name = handle->Name();
    for (const std::shared_ptr<FeedbackData>& record : handle->feedbacks) {
      // The first matching cast decides which limits apply; a record of none of these types passes
      // unchecked.
      if (const auto* slow = dynamic_cast<const SlowMotionData*>(record.get())) {
        // A slowed game must come back by itself: every slowing record ends
        // within a few real seconds.
        if (slow->resetTimeScale) continue;
        EXPECT_TRUE(slow->hasEnd) << name;
        EXPECT_GT(slow->timeScale, 0.0f) << name;
        // A phase that its flag switches off counts as zero, whatever its duration field holds.
        // Phases of 0.2, 1.0 and 0.5 seconds add up to 1.7, or to 1.5 with instantStart set.
        const float length = (slow->instantStart ? 0.0f : slow->startDuration) +
                             (slow->hasDuration ? slow->duration : 0.0f) + (slow->instantEnd ? 0.0f : slow->endDuration);
        EXPECT_LE(length, 5.0f) << name;
      } else if (const auto* shake = dynamic_cast<const ScreenshakeData*>(record.get())) {
        EXPECT_LE(shake->duration, 1.0f) << name;
      } else if (const auto* text = dynamic_cast<const TextEffectsData*>(record.get())) {
        // The wait before the text and its fade count as well, so this bounds the time from the
        // event until the text is gone.
        EXPECT_LE(text->delay + text->duration + text->hideDuration, 3.0f) << name;
        EXPECT_FALSE(text->spawnPrefab) << name << ": built texts need no template";
      } else if (const auto* pulse = dynamic_cast<const PostProcessData*>(record.get())) {
        // The image comes back by itself, and the pulse drives something.
        EXPECT_TRUE(pulse->hasEnd) << name;
        EXPECT_FALSE(pulse->overrideStates.empty()) << name;
        const float length = (pulse->instantStart ? 0.0f : pulse->startDuration) +
                             (pulse->hasDuration ? pulse->duration : 0.0f) +
                             (pulse->instantEnd ? 0.0f : pulse->endDuration);
        EXPECT_LE(length, 2.0f) << name;
      } else if (const auto* particles = dynamic_cast<const ParticleEffectsData*>(record.get())) {
        EXPECT_TRUE(particles->particlePrefab.Exists()) << name << ": the main scene gives every particle record a template";
        EXPECT_TRUE(particles->destroyOnEnd) << name;
      }
    }
  }
}

// Establishes a resting state first, raises the goal, records the peaks while the effects run, and
// finally waits until everything has returned to rest.
TEST_F(ShippedFeedback, AGoalInALevelShowsItsTextConfettiPunchHapticAndVignette) {
  ASSERT_TRUE(BootToMainMenu());
  ASSERT_TRUE(StartLevel());
  StepSeconds(0.5);
  const std::shared_ptr<GameInstance> instance = data->gameInstance;
  ASSERT_NE(instance, nullptr);
  ASSERT_TRUE(instance->goalTarget.Exists());
  const engine::Vector3 goal = instance->goalTarget->GetTransform().Position();
  engine::GameObject* mount = engine::GameObject::Find(content::FeedbackRig::kShakeMountName);
  ASSERT_NE(mount, nullptr);
  // The rest position has to be exactly zero, because the punch is later measured as the length of
  // this local position.
  ASSERT_EQ(mount->GetTransform().LocalPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
  // The shake has a mount of its own: the camera manager moves neither it
  // nor, through it, the camera away from the active virtual camera.
  const std::vector<BaseCameraManager*> rigs = engine::FindObjectsOfType<BaseCameraManager>();
  ASSERT_EQ(rigs.size(), 1u);
  BaseCameraManager& rig = *rigs.front();
  EXPECT_NE(&rig.GetTransform(), &mount->GetTransform());
  EXPECT_NE(rig.GetSpring(), &mount->GetTransform());
  // During a blend the main camera may be between two views, and the comparison with the active
  // virtual camera below would fail.
  ASSERT_TRUE(StepUntil([&] { return rig.activeVirtualCamera.Exists() && !rig.IsBlending(); }, 3.0));
  engine::Camera* main = engine::Camera::Main();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(rig.activeVirtualCamera->Camera(), nullptr);
  const engine::Vector3 framed = rig.activeVirtualCamera->Camera()->GetTransform().Position();
  EXPECT_LT((main->GetTransform().Position() - framed).magnitude(), 1e-2f);
  engine::Haptics& haptics = engine::Services::Current().HapticsOutput();
  // Drops calls left from the boot and the start of the level, so that the last call read below
  // comes after the goal.
  haptics.ClearCalls();

  ASSERT_NE(FeedbackDispatcher::Execute(FeedbackType::Goal), nullptr);

  engine::Handle<engine::TextLabel> label;
  engine::Handle<engine::ParticleSystem> confetti;
  float punch = 0.0f;
  // What the window draws of the post-processing.
  float vignette = 0.0f;
  // Runs as the polling condition. It keeps the largest punch and vignette seen so far, because
  // both fade again, and remembers the label and the particles by handle, so their later removal
  // shows as Exists turning false.
  const auto watch = [&] {
    punch = std::max(punch, mount->GetTransform().LocalPosition().magnitude());
    vignette = std::max(vignette, engine::PostSettings::FromVolumes().vignetteIntensity);
    for (engine::TextLabel* candidate : engine::FindObjectsOfType<engine::TextLabel>()) {
      if (candidate->GetText() == "GOAL!") label = candidate;
    }
    for (engine::ParticleSystem* system : engine::FindObjectsOfType<engine::ParticleSystem>()) {
      // Requiring a playing system keeps an idle one of the same name from being taken for the
      // burst.
      if (system->GetGameObject().Name() == "Goal Confetti" && system->IsPlaying()) confetti = system;
    }
    return label.Exists() && confetti.Exists();
  };
  ASSERT_TRUE(StepUntil(watch, 0.5)) << "the text shows and the particles play";

  // The label floats on the master canvas.
  const std::vector<UICanvas*> canvases = engine::FindObjectsOfType<UICanvas>();
  ASSERT_EQ(canvases.size(), 1u);
  const UICanvas* master = canvases.front();
  bool onCanvas = false;
  // Climbs the parents up to the root, so the label may sit at any depth below the canvas.
  for (const engine::Transform* at = label->GetTransform().Parent(); at != nullptr; at = at->Parent()) {
    onCanvas = onCanvas || at == &master->GetTransform();
  }
  EXPECT_TRUE(onCanvas);
  // The confetti bursts over the goal of this level.
  const engine::Vector3 burst = confetti->GetTransform().Position();
  EXPECT_NEAR(burst.x, goal.x, 1e-3f);
  EXPECT_NEAR(burst.z, goal.z, 1e-3f);
  EXPECT_NEAR(burst.y, goal.y + 0.4f, 1e-3f);
  ASSERT_FALSE(haptics.Calls().empty());
  EXPECT_EQ(haptics.Calls().back().kind, engine::HapticKind::Success);

  // The punch moves the camera rig's shake mount and brings it back; the
  // text and the particles go away by themselves.
  ASSERT_TRUE(StepUntil(
      [&] {
        // Updates the peaks before testing them. Each effect must have been strong once and be
        // gone now: a peak of 0.12 with the mount at 0.0004 passes, while a mount that never moved
        // fails because punch stays 0.
        watch();
        return !label.Exists() && !confetti.Exists() && punch > 0.05f &&
               mount->GetTransform().LocalPosition().magnitude() < 1e-3f && vignette > 0.3f &&
               engine::PostSettings::FromVolumes().vignetteIntensity < 1e-3f;
      },
      3.0))
      << "largest punch " << punch << ", strongest vignette " << vignette;
  EXPECT_EQ(MissingManagerWarnings(), 0);
}

// The cases run one after another in the same level, so each must restore the normal speed before
// the next begins.
TEST_F(ShippedFeedback, SlowMotionSlowsTheGameAndAlwaysComesBack) {
  ASSERT_TRUE(BootToMainMenu());
  ASSERT_TRUE(StartLevel());
  StepSeconds(0.5);
  const std::vector<SlowMotionManager*> managers = engine::FindObjectsOfType<SlowMotionManager>();
  ASSERT_EQ(managers.size(), 1u);
  SlowMotionManager* manager = managers.front();
  // Taken at normal speed, as the reference for the slowed and the restored physics step.
  const double fixedStep = engine::Time::Current().FixedDeltaTime();
  ASSERT_EQ(TimeScale(), 1.0);

  struct Case {
    FeedbackType raised;
    // Seconds after which SlowmotionEnd is raised; negative: never.
    double endAfter;
    // Real seconds by which the time scale is back at 1.
    double backWithin;
  };
  // The first case is ended by an event and has 0.1 seconds, six frames, to recover. The other two
  // get no end event and must run out by themselves.
  for (const Case& c : {Case{FeedbackType::SlowmotionStart, 0.6, 0.1}, Case{FeedbackType::SlowmotionStart, -1.0, 4.0},
                        Case{FeedbackType::Slowmotion, -1.0, 2.0}}) {
    SCOPED_TRACE(EnumToString(c.raised));
    ASSERT_NE(FeedbackDispatcher::Execute(c.raised), nullptr);
    double lowest = 1.0;
    ASSERT_TRUE(StepUntil(
        [&] {
          lowest = std::min(lowest, TimeScale());
          return lowest <= 0.31;
        },
        0.5));
    EXPECT_TRUE(manager->isActive);
    // The physics step must shrink with the time scale: a step of 0.02 at scale 0.3 becomes 0.006.
    EXPECT_NEAR(engine::Time::Current().FixedDeltaTime(), fixedStep * TimeScale(), 1e-9) << "physics follows";
    if (c.endAfter >= 0.0) {
      StepSeconds(c.endAfter);
      // Still slow just before the end event, so the quick return that follows is not the effect
      // running out by itself.
      EXPECT_LT(TimeScale(), 0.5);
      ASSERT_NE(FeedbackDispatcher::Execute(FeedbackType::SlowmotionEnd), nullptr);
    }
    // Compares exactly, so a scale that only comes close to 1 does not pass.
    EXPECT_TRUE(StepUntil([] { return TimeScale() == 1.0; }, c.backWithin));
    // Steps on for a moment to show that the speed stays restored and the manager has become
    // inactive.
    StepSeconds(0.1);
    EXPECT_EQ(TimeScale(), 1.0);
    EXPECT_EQ(engine::Time::Current().FixedDeltaTime(), fixedStep);
    EXPECT_FALSE(manager->isActive);
  }
  EXPECT_EQ(MissingManagerWarnings(), 0);
}

}  // namespace
}  // namespace vesk::testing
