// The adaptive render quality against a pipeline asset, driven by frame times.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Screen.h"
#include "engine/rendering/Graphics.h"
#include "engine/rendering/RenderPipelineSettings.h"
#include "engine/services/Culture.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "framework/quality/DynamicQuality.h"
#include "game/GameData.h"
#include "variables/VeskBool.h"
#include "variables/VeskInt.h"

namespace vesk::testing {
namespace {

// Sets up what the component works on: a data asset with the energy-saving and frame-rate
// variables, and a current pipeline at scale 1 and shadow distance 40. Tests change these values,
// run frames of a chosen length and read back the component and the pipeline.
class DynamicQualityTest : public ::testing::Test {
 protected:
  DynamicQualityTest() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    // Eight cores keep the first-launch rule from switching energy saving on. With four cores and
    // an empty settings store, waking the component would do so.
    engine::Services::Current().Device().processorCount = 8;
    data = engine::Object::Create<GameData>("GameData");
    energySaving = engine::Object::Create<VeskBool>();
    energySaving->SetName("energySaving");
    frameRate = engine::Object::Create<VeskInt>();
    frameRate->SetName("targetFrameRate");
    data->energySaving = energySaving;
    data->targetFrameRate = frameRate;
    pipeline = engine::Object::Create<engine::RenderPipelineSettings>();
    pipeline->SetRenderScale(1.0f);
    pipeline->SetShadowDistance(40.0f);
    // The pipeline has to be current before a component wakes, because one that finds none
    // deactivates its own object.
    engine::Graphics::Current().SetCurrentPipeline(pipeline);
  }
  ~DynamicQualityTest() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // Wakes a component after `configure` has set its fields.
  template <class Configure>
  DynamicQuality& Make(Configure configure) {
    engine::GameObject* object = engine::GameObject::Create("Quality");
    // Adding the component to an inactive object delays its wake-up until SetActive(true), so it
    // starts with the fields that configure has set.
    object->SetActive(false);
    auto* quality = object->AddComponent<DynamicQuality>();
    configure(*quality);
    object->SetActive(true);
    return *quality;
  }
  DynamicQuality& Make() {
    return Make([](DynamicQuality&) {});
  }

  void Step(int frames, double fps) {
    // Each frame lasts 1 / fps seconds, so the measured frame rate is exactly the requested one.
    for (int i = 0; i < frames; ++i) engine->StepFrame(1.0 / fps);
  }

  std::unique_ptr<engine::Engine> engine;
  GameData* data = nullptr;
  VeskBool* energySaving = nullptr;
  VeskInt* frameRate = nullptr;
  engine::RenderPipelineSettings* pipeline = nullptr;
};

TEST_F(DynamicQualityTest, PercentileIsTheInclusiveInterpolatedRankAndSortsInPlace) {
  DynamicQuality& quality = Make();
  std::vector<float> hundreds(200);
  // Filled in descending order, 200 down to 1, so the in-place sort has real work to do.
  for (int i = 0; i < 200; ++i) hundreds[static_cast<std::size_t>(i)] = static_cast<float>(200 - i);
  struct Case {
    std::vector<float> sequence;
    float p;
    float expected;
  };
  const std::vector<Case> cases = {
      {hundreds, 0.5f, 100.5f},   // mean of the 100th and 101st smallest
      {{3, 1, 2}, 0.0f, 1.0f},    // rank 1: the first
      {{3, 1, 2}, 1.0f, 3.0f},    // rank n: the last
      {{5, 1, 4, 2, 3}, 0.3f, 2.2f},
      {{7}, 0.5f, 7.0f},
  };
  for (const Case& c : cases) {
    // Percentile reorders its argument, and the case table is const, so it gets a copy.
    std::vector<float> sequence = c.sequence;
    EXPECT_NEAR(quality.Percentile(sequence, c.p), c.expected, 1e-4f) << c.sequence.size() << " values, p " << c.p;
    EXPECT_TRUE(std::is_sorted(sequence.begin(), sequence.end()));
  }
  std::vector<float> empty;
  EXPECT_EQ(quality.Percentile(empty, 0.5f), 0.0f);
}

TEST_F(DynamicQualityTest, TheWorkingScaleMovesByTheMedianAgainstTheTwoThresholds) {
  struct Case {
    double fps;
    float perFrame;
  };
  // At 58 fps the scale climbs by 0.001 a frame, at 56 it holds, at 54 it falls by 0.005. Over the
  // 20 measured frames that is +0.02, 0 and -0.1.
  for (const Case c : {Case{58.0, 0.001f}, Case{56.0, 0.0f}, Case{54.0, -0.005f}}) {
    // Starting at 0.6 leaves room in both directions: the 200 warm-up frames climb to about 0.8,
    // so neither end of the range disturbs the measured change.
    DynamicQuality& quality = Make([](DynamicQuality& q) { q.renderScale = 0.6f; });
    Step(200, c.fps);  // until the ring is full the median is the target: climbing
    EXPECT_NEAR(quality.medianFPS, static_cast<float>(c.fps), 0.01f);
    const float before = quality.renderScale;
    Step(20, c.fps);
    EXPECT_NEAR(quality.renderScale - before, 20 * c.perFrame, 1e-4f) << c.fps << " frames per second";
    // Removes the component before the next case, so that two of them never adjust the same
    // pipeline.
    engine::Object::DestroyImmediate(&quality.GetGameObject());
  }
}

TEST_F(DynamicQualityTest, TheRoundedScaleReachesThePipelineEveryThreeHundredFramesAndShadowsFollow) {
  DynamicQuality& quality = Make([](DynamicQuality& q) { q.renderScale = 0.5f; });
  // The working scale climbs by 0.001 a frame, from 0.5 to 0.8 after 300 frames. The pipeline must
  // not see this on frame 299, only on frame 300.
  Step(299, 58.0);
  EXPECT_FLOAT_EQ(pipeline->RenderScale(), 1.0f);
  EXPECT_FLOAT_EQ(pipeline->ShadowDistance(), 40.0f);
  Step(1, 58.0);
  EXPECT_NEAR(quality.renderScale, 0.8f, 1e-3f);
  EXPECT_NEAR(pipeline->RenderScale(), 0.8f, 1e-6f);
  // Remap of 0.8 from [0.3, 1] to [0, 40] is 28.571..., rounded to 0.05.
  EXPECT_NEAR(pipeline->ShadowDistance(), 28.55f, 1e-4f);
}

TEST_F(DynamicQualityTest, SlowSpellsFillARingOfDropRecordsThatCapsTheUpperBound) {
  DynamicQuality& quality = Make();
  // Plays one slow spell without running frames: the median is set by hand to 50 and then to 60,
  // which ends the spell. The value recorded is the pipeline's scale at that time, not the working
  // scale.
  const auto spell = [&](float pipelineScale) {
    pipeline->SetRenderScale(pipelineScale);
    quality.medianFPS = 50.0f;
    quality.RenderScale();
    quality.RenderScale();  // still the same spell: no second record
    quality.medianFPS = 60.0f;
    quality.RenderScale();
  };
  spell(0.5f);
  spell(0.5f);
  // Two records are not enough to move the upper bound. The third brings the average of 0.5, 0.5
  // and 0.6 to 0.533, rounded to 0.53, and the bound becomes that plus 0.1, or 0.63.
  EXPECT_FLOAT_EQ(quality.renderScaleRange.y, 1.0f) << "two records leave the range";
  spell(0.6f);
  EXPECT_NEAR(quality.renderLoweringAverage, 0.53f, 1e-5f);
  EXPECT_NEAR(quality.renderScaleRange.y, 0.63f, 1e-5f);
  // These 197 spells bring the total to 200 and fill the ring. The next one wraps around and
  // overwrites slot 0, while slot 1 still holds the 0.5 of the second spell.
  for (int i = 3; i < 200; ++i) spell(0.7f);
  spell(0.9f);  // the 201st spell
  EXPECT_FLOAT_EQ(quality.loweringThresholds()[0], 0.9f);
  EXPECT_FLOAT_EQ(quality.loweringThresholds()[1], 0.5f);
}

TEST_F(DynamicQualityTest, EnergySavingHalvesTheRateDropsMultisamplingAndShadowsAndSettlesBelowTheRange) {
  // Set before the component exists, so waking alone must apply the halved rate and the single
  // sample.
  energySaving->value(true);
  DynamicQuality& quality = Make();
  EXPECT_EQ(frameRate->value(), 30);
  EXPECT_EQ(pipeline->MsaaSampleCount(), 1);
  Step(300, 60.0);
  EXPECT_NEAR(quality.renderScale, 0.24f, 1e-6f);
  // The working value 0.24 reaches the pipeline rounded, as 0.25.
  EXPECT_NEAR(pipeline->RenderScale(), 0.25f, 1e-6f);
  EXPECT_FLOAT_EQ(pipeline->ShadowDistance(), 0.0f);
  // Changing the variable runs the component's handler at once, so rate and sample count are back
  // without another frame.
  energySaving->value(false);
  EXPECT_EQ(frameRate->value(), 60);
  EXPECT_EQ(pipeline->MsaaSampleCount(), 4);
}

TEST_F(DynamicQualityTest, TheFirstRunOnFourCoresSwitchesEnergySavingOnceOnly) {
  struct Case {
    int cores;
    bool keyAlreadyStored;
    bool expectSaving;
  };
  // Energy saving is switched on only with four cores and no stored key. Eight cores leave it off,
  // and so does a key from an earlier launch.
  for (const Case c : {Case{4, false, true}, Case{8, false, false}, Case{4, true, false}}) {
    engine::SettingsStore& store = engine::SettingsStore::Current();
    // Each wake-up stores the key, so the store and the variable are both reset for every case.
    // Otherwise the first case would decide the later ones.
    store.DeleteAll();
    if (c.keyAlreadyStored) store.SetInt(DynamicQuality::kFirstLaunchKey, 1);
    energySaving->value(false);
    engine::Services::Current().Device().processorCount = c.cores;
    DynamicQuality& quality = Make();
    EXPECT_EQ(store.GetInt(DynamicQuality::kFirstLaunchKey), 1);
    EXPECT_EQ(energySaving->value(), c.expectSaving) << c.cores << " cores, key stored " << c.keyAlreadyStored;
    EXPECT_EQ(frameRate->value(), c.expectSaving ? 30 : 60) << "the switch runs the change handler";
    engine::Object::DestroyImmediate(&quality.GetGameObject());
  }
}

TEST_F(DynamicQualityTest, OnlyADenseScreenRaisesTheLowerBound) {
  // The bound is settled when the component wakes, so the density is set first. At 480 dpi the
  // scale may go down to 0.25, at 100 dpi to 0.3.
  for (const auto& [dpi, lower] : {std::pair{480.0f, 0.25f}, std::pair{100.0f, 0.3f}}) {
    engine::Screen::SetDpi(dpi);
    DynamicQuality& quality = Make();
    EXPECT_FLOAT_EQ(quality.renderScaleRange.x, lower) << dpi << " dpi";
    engine::Object::DestroyImmediate(&quality.GetGameObject());
  }
}

TEST_F(DynamicQualityTest, RemovalRestoresThePipelineAndNoPipelineDeactivatesTheObject) {
  DynamicQuality& quality = Make([](DynamicQuality& q) { q.renderScale = 0.3f; });
  Step(300, 40.0);
  // These two make sure the component really changed the pipeline; without them the restore checks
  // could pass with nothing to restore.
  ASSERT_NE(pipeline->RenderScale(), 1.0f);
  ASSERT_NE(pipeline->ShadowDistance(), 40.0f);
  engine::Object::DestroyImmediate(&quality.GetGameObject());
  EXPECT_FLOAT_EQ(pipeline->RenderScale(), 1.0f);
  EXPECT_FLOAT_EQ(pipeline->ShadowDistance(), 40.0f);

  engine::Graphics::Current().SetCurrentPipeline(nullptr);
  // Zero is a marker: had the handler run, it would have written 30 or 60 over it.
  frameRate->value(0);
  DynamicQuality& idle = Make();
  EXPECT_FALSE(idle.GetGameObject().ActiveSelf());
  EXPECT_EQ(frameRate->value(), 0) << "the energy-saving handler never ran";
}

TEST_F(DynamicQualityTest, DebugLabelsShowMedianScaleAndShadowsInTheCurrentCultureAndFollowTheDebugState) {
  // German writes a decimal comma, so the labels show whether the current culture is used for
  // formatting.
  const std::optional<engine::Culture> german = engine::Culture::FromName("de-DE");
  ASSERT_TRUE(german.has_value());
  engine::Services::Current().Culture().SetCurrent(*german);
  pipeline->SetRenderScale(0.75f);
  engine::GameObject* canvasObject = nullptr;
  engine::TextLabel* fps = nullptr;
  engine::TextLabel* scale = nullptr;
  engine::TextLabel* shadows = nullptr;
  DynamicQuality& quality = Make([&](DynamicQuality& q) {
    canvasObject = engine::GameObject::Create("Debug");
    // The canvas starts inactive, so finding it active later proves that waking with debugTexts
    // set turned it on.
    canvasObject->SetActive(false);
    canvasObject->GetTransform().SetParent(&q.GetTransform(), false);
    canvasObject->AddComponent<engine::Canvas>();
    fps = engine::GameObject::Create("FPS")->AddComponent<engine::TextLabel>();
    scale = engine::GameObject::Create("Scale")->AddComponent<engine::TextLabel>();
    shadows = engine::GameObject::Create("Shadows")->AddComponent<engine::TextLabel>();
    q.FPSText = fps;
    q.renderScaleText = scale;
    q.shadowDistanceText = shadows;
    q.debugTexts = true;
  });
  EXPECT_TRUE(canvasObject->ActiveSelf());
  // 200 frames fill the ring, so the median reads 58. They stop short of the 300-frame update, so
  // the pipeline scale is still 0.75.
  Step(200, 58.0);
  EXPECT_EQ(fps->GetText(), "58");
  EXPECT_EQ(scale->GetText(), "0,75");
  // Remap of 0.75 from [0.3, 1] to [0, 40] is 25.71..., 25.7 to 0.05.
  EXPECT_EQ(shadows->GetText(), "25,7");
  quality.SetDebugState(false);
  EXPECT_FALSE(canvasObject->ActiveSelf());
  EXPECT_FALSE(quality.debugTexts);
}

}  // namespace
}  // namespace vesk::testing
