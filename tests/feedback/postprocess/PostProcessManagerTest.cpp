// Post-processing pulses on the working profile of the main camera's volume.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/rendering/Bloom.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/ChromaticAberration.h"
#include "engine/rendering/ColorAdjustments.h"
#include "engine/rendering/Vignette.h"
#include "engine/rendering/Volume.h"
#include "engine/rendering/VolumeProfile.h"
#include "engine/tween/EngineTweens.h"
#include "engine/services/FieldJson.h"
#include "engine/tween/TweenQuery.h"
#include "feedback/BloomData.h"
#include "feedback/ColorAdjustmentsData.h"
#include "feedback/FeedbackDispatcher.h"
#include "feedback/PostProcessManager.h"
#include "feedback/VignetteData.h"
#include "tests/feedback/FeedbackFixture.h"

namespace vesk::testing {
namespace {

using engine::Color;
using engine::Vector2;

// Builds a main camera whose volume holds an authored profile with four effects.
// PostProcessManager writes its pulses to a working copy of that profile, so tests compare the
// working values with the authored ones, which must stay as set here.
class PostProcessTest : public FeedbackFixture {
 protected:
  PostProcessTest() {
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    // The manager looks for the volume on the main camera, and this tag is what marks the object
    // as such.
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>();
    authored = engine::Object::Create<engine::VolumeProfile>("Authored");
    engine::Bloom& bloom = authored->Add<engine::Bloom>();
    // The authored numbers are the resting point that pulses come back to. Scatter is left at its
    // default, which the first test reads as 0.5.
    bloom.threshold.SetValue(0.9f);
    bloom.intensity.SetValue(1.0f);
    bloom.tint.SetValue(Color(1.0f, 0.5f, 0.5f, 1.0f));
    authored->Add<engine::ChromaticAberration>().intensity.SetValue(0.1f);
    engine::ColorAdjustments& adjustments = authored->Add<engine::ColorAdjustments>();
    adjustments.postExposure.SetValue(0.5f);
    adjustments.saturation.SetValue(-10.0f);
    engine::Vignette& vignette = authored->Add<engine::Vignette>();
    vignette.intensity.SetValue(0.2f);
    vignette.smoothness.SetValue(0.4f);
    vignette.center.SetValue(Vector2(0.5f, 0.5f));
    volume = cameraObject->AddComponent<engine::Volume>();
    volume->SetSharedProfile(authored);
  }

  // Creates the manager on first use, after the camera and volume exist. Tests that build records
  // from the authored values call it beforehand, because a new record takes its starting numbers
  // from there.
  PostProcessManager& Manager() {
    if (manager == nullptr) manager = &AddManager<PostProcessManager>();
    return *manager;
  }
  template <class Effect>
  Effect& Working() {
    // Working returns null when the volume or the effect is missing. This helper dereferences the
    // result, so it suits only tests where the effect exists; the test for missing parts asks the
    // manager directly.
    Effect* effect = Manager().Working<Effect>();
    EXPECT_NE(effect, nullptr);
    return *effect;
  }
  // The manager tags its tweens and end calls with the effect's name, such as "Bloom", so one
  // effect can be checked or stopped without touching the others.
  static bool Tweening(const char* id) { return engine::EngineTweens::Current().IsTweeningId(id); }

  // Lists the given parameters as driven. The values still have to be set on the record, or they
  // stay at what a new record starts with.
  static BloomData Pulse(const std::vector<std::string>& driven) {
    BloomData record;
    for (const std::string& key : driven) record.Add(key, true);
    return record;
  }

  engine::VolumeProfile* authored = nullptr;
  engine::Volume* volume = nullptr;
  PostProcessManager* manager = nullptr;
};

TEST_F(PostProcessTest, ABloomPulseJumpsThenTweensBackToTheAuthoredValueOnTheWorkingProfileOnly) {
  Manager();
  BloomData pulse = Pulse({"intensity"});
  // Listed but switched off, so the 0.9 below must never reach the profile.
  pulse.Add("scatter", false);
  pulse.intensity = 5.0f;
  pulse.scatter = 0.9f;
  Manager().Execute(&pulse);
  // No frame has run yet: an instant start writes the value inside Execute.
  EXPECT_FLOAT_EQ(Working<engine::Bloom>().intensity.Value(), 5.0f);
  // The override flags are on for all parameters of the working effect, driven or not. The
  // authored effect's flag is still off at the end of the test.
  for (engine::VolumeParameterBase* parameter : Working<engine::Bloom>().Parameters()) {
    EXPECT_TRUE(parameter->overrideState) << parameter->Name();
  }
  Step(1, 0.01);  // the end call is due at once
  // About 0.25 s in, the value is on its way from 5 back to 1. Another 0.3 s is enough for the
  // return to finish and for the "Bloom" tweens to be gone.
  StepSeconds(0.24);
  const float halfway = Working<engine::Bloom>().intensity.Value();
  EXPECT_GT(halfway, 1.0f);
  EXPECT_LT(halfway, 5.0f);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(Working<engine::Bloom>().intensity.Value(), 1.0f);
  EXPECT_FLOAT_EQ(Working<engine::Bloom>().scatter.Value(), 0.5f) << "an entry with Value false is not driven";
  EXPECT_FLOAT_EQ(authored->Get<engine::Bloom>()->intensity.Value(), 1.0f);
  EXPECT_FALSE(authored->Get<engine::Bloom>()->intensity.overrideState);
  EXPECT_FALSE(Tweening("Bloom"));
}

TEST_F(PostProcessTest, ASecondPulseSnapsTheFirstBackAndLeavesOtherEffectsRunning) {
  BloomData first = Pulse({"intensity"});
  first.intensity = 5.0f;
  first.hasDuration = true;
  // Two seconds of hold keep the first pulse at 5 when the second arrives at 0.2 s, so only the
  // second request can explain a drop to 1.
  first.duration = 2.0f;
  VignetteData darken;
  darken.Add("intensity", true);
  darken.intensity = 0.8f;
  // A slow start of 1 s leaves the vignette between 0.2 and 0.8 at the time of the check, which
  // shows that it was neither stopped nor finished by the bloom request.
  darken.instantStart = false;
  darken.startDuration = 1.0f;
  Manager().Execute(&first);
  Manager().Execute(&darken);
  StepSeconds(0.2);

  // Drives threshold only. Intensity is not in its list, so its return to 1 comes from stopping
  // the first pulse.
  BloomData second = Pulse({"threshold"});
  second.threshold = 2.0f;
  Manager().Execute(&second);
  EXPECT_FLOAT_EQ(Working<engine::Bloom>().intensity.Value(), 1.0f) << "back to the authored value at once";
  EXPECT_FLOAT_EQ(Working<engine::Bloom>().threshold.Value(), 2.0f);
  EXPECT_TRUE(Tweening("Vignette"));
  const float vignette = Working<engine::Vignette>().intensity.Value();
  EXPECT_GT(vignette, 0.2f);
  EXPECT_LT(vignette, 0.8f);

  // A record that drives nothing still stops the running pulse (its own end
  // call then has nothing to bring back).
  BloomData none;
  Manager().Execute(&none);
  // The second pulse had raised the threshold to 2, and stopping it puts back 0.9 within the same
  // call.
  EXPECT_FLOAT_EQ(Working<engine::Bloom>().threshold.Value(), 0.9f);
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(Working<engine::Bloom>().threshold.Value(), 0.9f);
  EXPECT_FALSE(Tweening("Bloom"));
}

TEST_F(PostProcessTest, AResetRecordDrivesEveryParameterBackAndSchedulesNoEnd) {
  // Both start modes must end at the same authored values: one at once inside Execute, the other
  // through tweens.
  for (const bool instant : {true, false}) {
    VignetteData hold;
    hold.EnableAll();  // no entries: drives nothing
    for (const char* key : {"color", "center", "intensity", "smoothness"}) hold.Add(key, true);
    hold.color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    hold.center = Vector2(0.1f, 0.9f);
    hold.intensity = 0.9f;
    hold.smoothness = 0.9f;
    // Without an end the held values stay, so whatever brings them back below is the reset record.
    hold.hasEnd = false;
    Manager().Execute(&hold);
    ASSERT_FLOAT_EQ(Working<engine::Vignette>().intensity.Value(), 0.9f);

    VignetteData reset;
    // The record has no override entries. The flag alone makes it drive all the parameters, with
    // the authored values as targets.
    reset.resetSettings = true;
    reset.instantStart = instant;
    Manager().Execute(&reset);
    if (!instant) {
      EXPECT_TRUE(Tweening("Vignette"));
      // Long enough for the default start duration to run out, so the checks below see final
      // values and no tween left.
      StepSeconds(0.6);
    }
    const engine::Vignette& working = Working<engine::Vignette>();
    EXPECT_FLOAT_EQ(working.intensity.Value(), 0.2f) << "instant " << instant;
    EXPECT_FLOAT_EQ(working.smoothness.Value(), 0.4f);
    EXPECT_NEAR(working.center.Value().x, 0.5f, 1e-6f);
    // The hold turned the colour fully red. A red part of 0 shows that a parameter the fixture
    // never set also returns to what the profile holds.
    EXPECT_NEAR(working.color.Value().r, 0.0f, 1e-6f);
    EXPECT_FALSE(Tweening("Vignette")) << "no end call";
  }
}

TEST_F(PostProcessTest, AParameterAlreadyAtItsTargetGetsNoStartTweenButStillReturns) {
  BloomData hold = Pulse({"intensity"});
  hold.intensity = 5.0f;
  // Leaves intensity resting at 5, so the next record's target equals the current value.
  hold.hasEnd = false;
  Manager().Execute(&hold);
  BloomData slow = Pulse({"intensity"});
  slow.intensity = 5.0f;
  slow.instantStart = false;
  Manager().Execute(&slow);
  // Start tweens and the end call share the "Bloom" id. A start tween from 5 to 5 would make this
  // count 2.
  EXPECT_EQ(engine::EngineTweens::Current().Find(engine::TweenQuery::ById("Bloom")).size(), 1u)
      << "only the end call";
  StepSeconds(0.5);
  // The two waits cover the slow start and the return after it. Intensity comes back to 1 although
  // no start tween ever ran.
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Working<engine::Bloom>().intensity.Value(), 1.0f);
}

TEST_F(PostProcessTest, ASlowColourAdjustmentEasesEveryDrivenParameterInAndOut) {
  ColorAdjustmentsData grade;
  for (const char* key : {"postExposure", "contrast", "colorFilter", "hueShift", "saturation"}) grade.Add(key, false);
  // EnableAll switches on the entries that are already listed, so it has to follow the Add calls,
  // which put them in as false.
  grade.EnableAll();
  grade.postExposure = 2.5f;
  grade.contrast = 40.0f;
  grade.colorFilter = Color(0.0f, 0.0f, 1.0f, 1.0f);
  grade.hueShift = 90.0f;
  grade.saturation = 30.0f;
  grade.instantStart = false;
  grade.startDuration = 1.0f;
  // A linear start makes the half-way values plain averages: contrast 0 to 40 gives 20, saturation
  // -10 to 30 gives 10, and the red part of the filter 1 to 0 gives 0.5.
  grade.startEase = engine::EaseKind::Linear;
  grade.endDuration = 1.0f;
  grade.endEase = engine::EaseKind::InQuad;
  Manager().Execute(&grade);
  StepSeconds(0.5);
  // The reference points at the live effect, so the later checks read the values current at that
  // moment.
  const engine::ColorAdjustments& working = Working<engine::ColorAdjustments>();
  EXPECT_NEAR(working.postExposure.Value(), 1.5f, 0.03f);  // linear: half of 0.5 -> 2.5
  EXPECT_NEAR(working.contrast.Value(), 20.0f, 0.5f);
  EXPECT_NEAR(working.colorFilter.Value().r, 0.5f, 0.02f) << "the colour eases with the numbers";
  EXPECT_NEAR(working.hueShift.Value(), 45.0f, 1.0f);
  EXPECT_NEAR(working.saturation.Value(), 10.0f, 0.5f);
  StepSeconds(1.0);  // start done, end begun at 1 s; InQuad at half its time has covered a quarter
  EXPECT_NEAR(working.postExposure.Value(), 2.5f - 2.0f * 0.25f, 0.05f);
  // The red part returns from 0 to 1, and a quarter of that way is 0.25.
  EXPECT_NEAR(working.colorFilter.Value().r, 0.25f, 0.02f);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(working.postExposure.Value(), 0.5f);
  EXPECT_FLOAT_EQ(working.saturation.Value(), -10.0f);
  EXPECT_NEAR(working.colorFilter.Value().g, 1.0f, 1e-6f);
}

TEST_F(PostProcessTest, RecordsStartFromTheAuthoredValuesAndPlayThroughTheDispatcher) {
  // The manager has to exist before the record below is made, since the record reads its first
  // values from the authored profile.
  Manager();
  BloomData fresh;
  EXPECT_FLOAT_EQ(fresh.intensity, 1.0f);
  EXPECT_FLOAT_EQ(fresh.threshold, 0.9f);
  EXPECT_FLOAT_EQ(fresh.tint.g, 0.5f);

  // The asset and the test share this one record, so ResetCameraSettings further down acts on the
  // very record that was played.
  auto pulse = std::make_shared<BloomData>(Pulse({"intensity"}));
  pulse->intensity = 3.0f;
  pulse->hasEnd = false;
  AddAsset("Goal", {pulse});
  ASSERT_NE(FeedbackDispatcher::Execute(FeedbackType::Goal), nullptr);
  // The dispatcher has accepted the request, and the pulse is checked after one frame.
  Step(1);
  EXPECT_FLOAT_EQ(Working<engine::Bloom>().intensity.Value(), 3.0f);

  // Without an end the 3 would stay. This call brings the value back at once, with no frame
  // needed.
  pulse->ResetCameraSettings();
  EXPECT_FLOAT_EQ(Working<engine::Bloom>().intensity.Value(), 1.0f);
}

TEST_F(PostProcessTest, DesignerDataGivesAFeedbackAssetItsPulseWithItsOverrideList) {
  Manager();
  auto* asset = engine::Object::Create<FeedbackObject>("Goal");
  // The data is read over an existing asset, so only the fields named in it change.
  ASSERT_TRUE(engine::FieldJson::ReadOver(
      R"({"Bloom":[{"overrideStates":[{"Key":"intensity","Value":true}],"intensity":6,"hasEnd":false}]})", *asset));
  // Called after the data is read, because the feedbacks list is checked only once this has run;
  // the single "Bloom" entry then appears there as a BloomData.
  asset->OnAssetEnabled();
  ASSERT_EQ(asset->feedbacks.size(), 1u);
  auto* pulse = dynamic_cast<BloomData*>(asset->feedbacks[0].get());
  ASSERT_NE(pulse, nullptr);
  EXPECT_TRUE(pulse->GetValue("intensity"));
  EXPECT_FLOAT_EQ(pulse->threshold, 0.9f) << "fields the data leaves out keep the authored values";
  // The dispatcher finds assets through this list, so the asset must be in it before Execute can
  // return a result.
  data->feedbacks->objects.emplace_back(asset);
  ASSERT_NE(FeedbackDispatcher::Execute(FeedbackType::Goal), nullptr);
  Step(1);
  EXPECT_FLOAT_EQ(Working<engine::Bloom>().intensity.Value(), 6.0f);
}

TEST_F(PostProcessTest, MissingCameraVolumeOrEffectMakesRequestsDoNothing) {
  // The authored profile changes first and is then assigned again, because the working copy made
  // earlier would still contain the effect.
  authored->Remove<engine::ChromaticAberration>();
  volume->SetSharedProfile(authored);  // a fresh working copy without the effect
  ChromaticAberrationData fringe;
  fringe.Add("intensity", true);
  fringe.intensity = 1.0f;
  Manager().Execute(&fringe);
  EXPECT_EQ(Manager().Working<engine::ChromaticAberration>(), nullptr);
  EXPECT_FALSE(Tweening("ChromaticAberration"));
  BloomData pulse = Pulse({"intensity"});
  pulse.intensity = 4.0f;
  Manager().Execute(&pulse);
  EXPECT_FLOAT_EQ(Working<engine::Bloom>().intensity.Value(), 4.0f) << "the other effects work";

  // The bloom pulse is still running at this point, so both a new request and a pending end call
  // meet a missing volume.
  engine::Object::DestroyImmediate(volume);
  Manager().Execute(&pulse);
  // A null record is accepted and does nothing.
  Manager().Execute(nullptr);
  Step(40);  // the running pulse's end call finds no profile and writes nothing
  EXPECT_EQ(Manager().Working<engine::Bloom>(), nullptr);
  EXPECT_FALSE(Tweening("Bloom"));
}

}  // namespace
}  // namespace vesk::testing
