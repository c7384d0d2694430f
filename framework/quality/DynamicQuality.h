#pragma once
// Keeps the frame rate near its target on weak devices by adapting the
// render pipeline's render scale and shadow distance.
//
// Each frame it measures the frame rate into a ring of `_averageSamplesSize`
// samples; once the ring is full the median (sorted in place) drives a
// working render scale: down by `_downScalingStep` per frame while the
// median is more than `_renderScalingThreshold` below `targetFPS`, up by
// `_upScalingStep` while it is within half that threshold or above. The
// rounded working scale reaches the pipeline only on frames whose count is a
// multiple of 300; the shadow distance follows the pipeline's scale, from 0 at
// the lower bound of `renderScaleRange` to its value at waking at the upper
// bound. Each slow spell records the pipeline's scale at its start; from the
// third record on, the upper bound follows their mean (+0.1).
//
// The game data's `energySaving` lowers the game data's target frame rate to
// 30, turns multisampling off, scales the working value by 0.8 every frame
// and removes shadows; the first run on a device with at most 4 processor
// cores switches it on (settings key "FistDynamicLaunch").
//
// The pipeline settings asset is shared engine state: what the component
// changed is put back when it is removed. Without such an asset the
// component deactivates its own object at waking and changes nothing.
//
// Thread: main thread only.

#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/RenderPipelineSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class DynamicQuality : public VeskBehavior {
 public:
  static constexpr const char* kFirstLaunchKey = "FistDynamicLaunch";
  // Frames between two writes of the render scale to the pipeline.
  static constexpr int kWriteInterval = 300;

  // --- settings ---
  bool executeInEditor = false;
  // Replaced by the engine's target frame rate at waking.
  int targetFPS = 60;
  // Lower (x) and upper (y) bound of the working render scale.
  engine::Vector2 renderScaleRange{0.3f, 1.0f};
  bool debugTexts = false;
  engine::Handle<engine::TextLabel> FPSText;
  engine::Handle<engine::TextLabel> renderScaleText;
  engine::Handle<engine::TextLabel> shadowDistanceText;
  // Length of the sample ring and of the drop-record ring; read at waking.
  int _averageSamplesSize = 200;
  float _downScalingStep = 0.005f;
  float _upScalingStep = 0.001f;
  // Frames per second below the target that count as too slow.
  float _renderScalingThreshold = 5.0f;
  // Screen density (dots per inch) a scale of 1 should keep at least.
  float _minimumDPI = 120.0f;
  // Rounding step of the written render scale and shadow distance.
  float _renderScaleRound = 0.05f;

  // --- state (read by the debug menu and tests) ---
  float currentFPS = 0.0f;
  float averageFPS = 0.0f;
  float medianFPS = 0.0f;
  // The working render scale; a start value may be given before waking.
  float renderScale = 0.0f;
  float renderLoweringAverage = 0.0f;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Applies `energySaving` to the game data's target frame rate (30 or 60)
  // and to the pipeline's multisampling (off or 4 samples).
  virtual void OnEnergySavingChange();
  virtual void MonitorFPS();
  virtual void RenderScale();
  virtual void ShadowDistance();
  // Sorts `sequence` in place and returns its inclusive percentile with
  // linear interpolation (`excelPercentile` in [0, 1]); 0 for an empty one.
  virtual float Percentile(std::vector<float>& sequence, float excelPercentile);
  // Shows or hides the debug canvas.
  virtual void SetDebugState(bool state);

  engine::RenderPipelineSettings* pipelineAsset() const { return _pipelineAsset.Get(); }
  const std::vector<float>& averageFPSSamples() const { return _averageFPSSamples; }
  const std::vector<float>& loweringThresholds() const { return _loweringThresholds; }
  float initialRenderScale() const { return _initialRenderScale; }
  float initialShadowDistance() const { return _initialShadowDistance; }

 protected:
  void Wake() override;
  void Update() override;
  void OnRemoved() override;

 private:
  bool EnergySaving() const;

  engine::Handle<engine::Canvas> _canvas;
  int _averageSamplesCount = 0;
  int _averageSamplesIndex = 0;
  std::vector<float> _averageFPSSamples;
  float _unscaledDeltaTime = 0.0f;
  float _initialRenderScale = 1.0f;
  float _initialShadowDistance = 0.0f;
  bool _isLowering = false;
  std::vector<float> _loweringThresholds;
  int _loweringIndex = 0;
  engine::Handle<engine::RenderPipelineSettings> _pipelineAsset;
};

}  // namespace vesk
