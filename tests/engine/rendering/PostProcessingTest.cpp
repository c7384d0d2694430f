/*
 * Checks that post-processing and render state stay separate between owners and within range. A
 * volume hands out a private copy of its shared profile on request and takes it along when
 * destroyed, while parameters and pipeline settings clamp what they are given. The fixture builds
 * a new engine for each test, and deferred work such as destruction runs only when a test calls
 * Step.
 */
#include "engine/rendering/Volume.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/rendering/Bloom.h"
#include "engine/rendering/ChromaticAberration.h"
#include "engine/rendering/ColorAdjustments.h"
#include "engine/rendering/Graphics.h"
#include "engine/rendering/RenderPipelineSettings.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/rendering/Vignette.h"
#include "RenderingTestFixture.h"

namespace engine {
namespace {

using PostProcessingTest = testing::RenderingTest;

TEST_F(PostProcessingTest, WorkingProfileIsACopyOfTheSharedOne) {
  auto* authored = Object::Create<VolumeProfile>("Authored");
  authored->Add<Bloom>().intensity.SetValue(2.0f);
  authored->Add<Vignette>();
  auto* volume = GameObject::Create("Camera")->AddComponent<Volume>();
  volume->SetSharedProfile(authored);
  EXPECT_FALSE(volume->HasInstantiatedProfile());
  EXPECT_EQ(volume->ProfileInUse(), authored);

  // The first Profile() call makes the copy; until then ProfileInUse() answers with the shared
  // profile. Later calls return the same pointer, so edits collect in one place.
  VolumeProfile* working = volume->Profile();
  ASSERT_NE(working, authored);
  EXPECT_EQ(volume->Profile(), working);
  EXPECT_EQ(volume->ProfileInUse(), working);
  Bloom* bloom = nullptr;
  ASSERT_TRUE(working->TryGet(bloom));
  EXPECT_FALSE(working->Has<ChromaticAberration>());
  // Override sets the value and raises overrideState, whereas the SetValue used on the authored
  // profile leaves the flag down. That is why the authored bloom must still read 2 with no
  // override.
  bloom->intensity.Override(5.0f);
  EXPECT_FLOAT_EQ(authored->Get<Bloom>()->intensity.Value(), 2.0f);
  EXPECT_FALSE(authored->Get<Bloom>()->intensity.overrideState);

  // A copied object gets its own working copy from the same shared profile.
  GameObject* copy = GameObject::Instantiate(volume->GetGameObject());
  auto* copied = copy->GetComponent<Volume>();
  EXPECT_EQ(copied->SharedProfile(), authored);
  EXPECT_FALSE(copied->HasInstantiatedProfile());
  EXPECT_FLOAT_EQ(copied->Profile()->Get<Bloom>()->intensity.Value(), 2.0f);

  // The handle is taken before the destroy because the raw pointer may dangle once Step has run.
  const Handle<VolumeProfile> handle(working);
  Object::Destroy(&volume->GetGameObject());
  Step();
  EXPECT_FALSE(handle.Exists()) << "the volume owns its working copy";
  EXPECT_TRUE(Object::Exists(authored));
}

TEST_F(PostProcessingTest, ParametersKeepToTheirRangesAndOverrideFlags) {
  ColorAdjustments adjustments;
  Vignette vignette;
  struct Case {
    const char* what;
    VolumeParameter<float>& parameter;
    float set;
    float expected;
  };
  Bloom bloom;
  ChromaticAberration aberration;
  // Rows hold references, so the effects above must outlive the table. Saturation set to -250
  // stops at -100, while post exposure keeps -7 because it has no limit there.
  const Case cases[] = {
      {"bloom intensity has a minimum", bloom.intensity, -1.0f, 0.0f},
      {"bloom scatter is 0..1", bloom.scatter, 3.0f, 1.0f},
      {"aberration is 0..1", aberration.intensity, 1.5f, 1.0f},
      {"saturation is -100..100", adjustments.saturation, -250.0f, -100.0f},
      {"post exposure is open", adjustments.postExposure, -7.0f, -7.0f},
      {"vignette smoothness has a floor", vignette.smoothness, 0.0f, 0.01f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.parameter.SetValue(c.set);
    EXPECT_FLOAT_EQ(c.parameter.Value(), c.expected);
  }

  EXPECT_EQ(vignette.Parameters().size(), 4u);
  EXPECT_EQ(adjustments.FindParameter("colorFilter"), &adjustments.colorFilter);
  EXPECT_EQ(adjustments.FindParameter("missing"), nullptr);
  adjustments.SetAllOverridesTo(true);
  for (VolumeParameterBase* parameter : adjustments.Parameters()) EXPECT_TRUE(parameter->overrideState);
}

TEST_F(PostProcessingTest, PipelineSettingsClampTheirValues) {
  EXPECT_EQ(RenderPipelineSettings::Current(), nullptr);
  auto* settings = Object::Create<RenderPipelineSettings>();
  Graphics::Current().SetCurrentPipeline(settings);
  EXPECT_EQ(RenderPipelineSettings::Current(), settings);

  settings->SetRenderScale(0.05f);
  EXPECT_FLOAT_EQ(settings->RenderScale(), 0.1f);
  settings->SetShadowDistance(-3.0f);
  EXPECT_FLOAT_EQ(settings->ShadowDistance(), 0.0f);
  // Requests go down to a power of two between 1 and 8: 3 gives 2, 7 gives 4, 16 gives 8, and 0 is
  // raised to 1.
  const std::pair<int, int> samples[] = {{0, 1}, {1, 1}, {3, 2}, {4, 4}, {7, 4}, {16, 8}};
  for (const auto& [asked, kept] : samples) {
    settings->SetMsaaSampleCount(asked);
    EXPECT_EQ(settings->MsaaSampleCount(), kept) << asked;
  }
}

TEST_F(PostProcessingTest, RenderSettingsBelongToTheContext) {
  RenderSettings::Current().fog = true;
  RenderSettings::Current().fogColor = Color::red;
  // The reset comes first because assigning directly would construct the second engine while the
  // first is still alive.
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_FALSE(RenderSettings::Current().fog);
  EXPECT_NE(RenderSettings::Current().fogColor, Color::red);
}

}  // namespace
}  // namespace engine
