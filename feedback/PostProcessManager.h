#pragma once
// Pulses the image's post-processing: plays bloom, chromatic-aberration,
// colour-adjustments and vignette records on the working profile of the
// volume on the main camera, with tweens and an end call tagged by the
// record kind's id ("Bloom", "ChromaticAberration", "ColorAdjustments",
// "Vignette"). The values to return to are the authored profile's, read
// once at waking into one initial record per kind; the authored profile is
// never changed.
//
// Only the parameters a record drives (IsParameterOverridden) are written;
// every parameter of the played effect is marked as overriding. Floats
// differ when not exactly equal; colours and 2-vectors when the square of
// their distance is 1e-10 or more.
//
// Thread: main thread only.

#include <memory>

#include "engine/core/Handle.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Volume.h"
#include "engine/rendering/VolumeProfile.h"
#include "feedback/BloomData.h"
#include "feedback/ChromaticAberrationData.h"
#include "feedback/ColorAdjustmentsData.h"
#include "feedback/FeedbackManager.h"
#include "feedback/VignetteData.h"

namespace vesk {

class PostProcessManager : public FeedbackManager {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { FeedbackManager::DeclareFields(f); }

  // The post-process camera of the current context: the main camera taken
  // at waking, and again at a request that finds it missing.
  static engine::Camera* Camera();
  static void SetCamera(engine::Camera* camera);

  using FeedbackManager::Execute;
  // Stops a running effect of the record's kind, then plays the record;
  // nothing without camera, volume or record. The event type is not used.
  void Execute(FeedbackData* data, FeedbackType feedbackType) override;
  // For each kind in the order Bloom, ChromaticAberration, ColorAdjustments,
  // Vignette: when `data` is of that kind and a tween or end call of its id
  // exists, completes and kills them and puts the authored values back.
  void ResetPostProcess(PostProcessData* data);
  void ExecuteBloom(BloomData* data);
  void ExecuteChromaticAberration(ChromaticAberrationData* data);
  void ExecuteColorAdjustments(ColorAdjustmentsData* data);
  void ExecuteVignette(VignetteData* data);
  // False for no record; true for a reset record; else the first override
  // entry of that name, false without one.
  static bool IsParameterOverridden(std::string_view parameterName, const PostProcessData* data);
  // Plays the initial record of `data`'s kind (the authored values at once).
  void ResetCameraSettings(PostProcessData* data);
  void GetPostProcessComponents();
  void GetInitialData();

  engine::Volume* postProcessVolume() const { return _postProcessVolume.Get(); }
  // The working-profile effect of class Effect, or null where it is missing.
  template <class Effect>
  Effect* Working() const {
    engine::VolumeProfile* profile = _workingProfile.Get();
    return profile != nullptr ? profile->Get<Effect>() : nullptr;
  }
  // The authored values to return to, one record per kind (null before
  // waking).
  const BloomData* initialBloom() const { return _initialBloom.get(); }
  const VignetteData* initialVignette() const { return _initialVignette.get(); }

 protected:
  void Wake() override;

 private:
  template <class Record>
  void Play(Record* record);
  // The end phase of a played record: back to the authored values.
  template <class Record>
  void End(const Record& record);
  template <class Record>
  void ResetKind(PostProcessData* data);

  BloomData* InitialOf(const BloomData*) const { return _initialBloom.get(); }
  ChromaticAberrationData* InitialOf(const ChromaticAberrationData*) const { return _initialChromaticAberration.get(); }
  ColorAdjustmentsData* InitialOf(const ColorAdjustmentsData*) const { return _initialColorAdjustments.get(); }
  VignetteData* InitialOf(const VignetteData*) const { return _initialVignette.get(); }

  engine::Handle<engine::Volume> _postProcessVolume;
  // The volume's working copy, taken at waking; the effects are looked up in
  // it on use, so a profile that was replaced or destroyed reads as missing
  // and its effects are never touched.
  engine::Handle<engine::VolumeProfile> _workingProfile;
  std::shared_ptr<BloomData> _initialBloom;
  std::shared_ptr<ChromaticAberrationData> _initialChromaticAberration;
  std::shared_ptr<ColorAdjustmentsData> _initialColorAdjustments;
  std::shared_ptr<VignetteData> _initialVignette;
};

}  // namespace vesk
