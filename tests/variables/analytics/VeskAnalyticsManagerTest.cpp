// VeskAnalyticsManager: what reaches the publisher's kit and the analytics
// service at level start, fail and completion.

#include "variables/VeskAnalyticsManager.h"

#include <memory>
#include <string>
#include <vector>

#include "tests/game/FlowFixture.h"
#include "variables/AnalyticsService.h"
#include "variables/Lumakit.h"

namespace vesk::testing {
namespace {

class RecordingKit : public Lumakit {
 public:
  // The vector is held by reference so that the kit and the service can write to the same list,
  // which makes the order of calls across both visible. It has to outlive every call made to the
  // recorder.
  explicit RecordingKit(std::vector<std::string>& calls) : _calls(calls) {}
  void OnGameStarted(const std::string& levelNumber) override { _calls.push_back("started " + levelNumber); }
  void OnGameFinished(bool levelComplete, int score, const std::string& levelNumber,
                      const std::map<std::string, std::string>* eventProperties) override {
    // The suffix marks a non-null property map. The expected entries below lack it, so they also
    // check that the manager passes no properties.
    _calls.push_back(std::string("finished ") + (levelComplete ? "won " : "lost ") + std::to_string(score) + " " +
                     levelNumber + (eventProperties == nullptr ? "" : " +properties"));
  }

 private:
  std::vector<std::string>& _calls;
};

class RecordingService : public AnalyticsService {
 public:
  explicit RecordingService(std::vector<std::string>& calls) : _calls(calls) {}
  void NewDesignEvent(const std::string& eventName, float value) override {
    // std::to_string prints a float with six decimals, which is why 20.5 is expected as
    // "20.500000".
    _calls.push_back(eventName + "=" + std::to_string(value));
  }

 private:
  std::vector<std::string>& _calls;
};

class VeskAnalyticsManagerTest : public FlowFixture {};

TEST_F(VeskAnalyticsManagerTest, ForwardsLevelsToTheKitAndTheService) {
  std::vector<std::string> calls;
  Lumakit::Install(std::make_unique<RecordingKit>(calls));
  AnalyticsService::Install(std::make_unique<RecordingService>(calls));
  // The data asset is set after the component is added, so a frame is stepped before the first
  // event is dispatched.
  engine::GameObject::Create("Analytics", *main)->AddComponent<VeskAnalyticsManager>()->gameDataAsset = data;
  Step();
  // Only the file's base name reaches the service, without its space: "Pool Party" becomes
  // "PoolParty" in the event name.
  data->levelCurrentScene->value(Ref("Scenes/Levels/Pool Party.scene"));
  data->levelNumber->value(4);
  data->diamondsLevelCount->value(12);
  data->levelDuration->value(20.5f);

  data->onLevelStart->Dispatch();
  data->onLevelFail->Dispatch();
  data->levelNumber->value(5);  // a win moves the number on before the event
  data->onLevelComplete->Dispatch();
  // The kit is called before the service, and a level start reaches only the kit. The diamond
  // count 12 arrives as the score. The win carries 5, because the level number is read when the
  // event is dispatched, after it has moved on.
  EXPECT_EQ(calls, (std::vector<std::string>{"started 4", "finished lost 12 4",
                                             "LevelDuration:Testing:PoolParty:Fail=20.500000",
                                             "finished won 12 5",
                                             "LevelDuration:Testing:PoolParty:Complete=20.500000"}));
}

// Neither a kit nor a service is installed here, so the level events must pass without an error in
// the log.
TEST_F(VeskAnalyticsManagerTest, WithoutKitOrServiceNothingHappens) {
  engine::GameObject::Create("Analytics", *main)->AddComponent<VeskAnalyticsManager>()->gameDataAsset = data;
  Step();
  data->onLevelStart->Dispatch();
  data->onLevelComplete->Dispatch();
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace vesk::testing
