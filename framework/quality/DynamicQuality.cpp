/*
 * Runs a feedback loop from measured frame times to two pipeline settings. `Wake` notes the
 * settings to restore, sizes the rings and binds the energy switch. Each `Update` then hands the
 * median from `MonitorFPS` to `RenderScale`, and the pipeline's resulting scale to
 * `ShadowDistance`, through shared fields and the pipeline itself, so the three must run in that
 * order. Slow spells leave records that set the ceiling for later frames.
 */
#include "framework/quality/DynamicQuality.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Graphics.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "framework/VeskExtensions.h"
#include "game/GameData.h"
#include "variables/VeskBool.h"
#include "variables/VeskInt.h"

namespace vesk {
namespace {

std::string CurrentCultureText(float value) {
  return engine::Services::Current().Culture().Current().ToString(value);
}

}  // namespace

void DynamicQuality::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("executeInEditor", &DynamicQuality::executeInEditor);
  f.Add("targetFPS", &DynamicQuality::targetFPS);
  f.Add("renderScaleRange", &DynamicQuality::renderScaleRange);
  f.Add("debugTexts", &DynamicQuality::debugTexts);
  f.Add("FPSText", &DynamicQuality::FPSText);
  f.Add("renderScaleText", &DynamicQuality::renderScaleText);
  f.Add("shadowDistanceText", &DynamicQuality::shadowDistanceText);
  f.Add("_averageSamplesSize", &DynamicQuality::_averageSamplesSize);
  f.Add("_downScalingStep", &DynamicQuality::_downScalingStep);
  f.Add("_upScalingStep", &DynamicQuality::_upScalingStep);
  f.Add("_renderScalingThreshold", &DynamicQuality::_renderScalingThreshold);
  f.Add("_minimumDPI", &DynamicQuality::_minimumDPI);
  f.Add("_renderScaleRound", &DynamicQuality::_renderScaleRound);
  f.Add("renderScale", &DynamicQuality::renderScale);
}

// Missing game data or a missing variable counts as off.
bool DynamicQuality::EnergySaving() const {
  const GameData* data = gameData();
  const VeskBool* saving = data != nullptr ? data->energySaving.Get() : nullptr;
  return saving != nullptr && saving->value();
}

void DynamicQuality::Wake() {
  VeskBehavior::Wake();
  _pipelineAsset = engine::Graphics::Current().CurrentPipeline();
  targetFPS = engine::Time::Current().TargetFrameRate();
  // Starting at the target keeps an unfilled ring from looking like a slow device: with a positive
  // threshold the scale is not lowered until real medians arrive.
  medianFPS = static_cast<float>(targetFPS);
  // A ring of no slots could hold no sample; one slot is the least that works.
  const std::size_t size = static_cast<std::size_t>(std::max(1, _averageSamplesSize));
  _averageSamplesSize = static_cast<int>(size);
  _averageFPSSamples.assign(size, 0.0f);
  _loweringThresholds.assign(size, 0.0f);

  const float dpi = engine::Screen::Dpi();
  // At 480 dots per inch and the default minimum of 120, the lower bound becomes 0.25. A density
  // of 0 fails the test, so the configured bound stays and nothing is divided by zero.
  if (dpi > _minimumDPI) renderScaleRange.x = _minimumDPI / dpi;

  engine::RenderPipelineSettings* pipeline = _pipelineAsset.Get();
  if (pipeline != nullptr) {
    _initialRenderScale = pipeline->RenderScale();
    _initialShadowDistance = pipeline->ShadowDistance();
  }

  _canvas = GetGameObject().GetComponentInChildren<engine::Canvas>(true);
  if (engine::Canvas* canvas = _canvas.Get(); canvas != nullptr && debugTexts) canvas->GetGameObject().SetActive(true);

  const bool inEditor = engine::Application::Current().IsEditor();
  if (pipeline == nullptr || (inEditor && !executeInEditor)) {
    GetGameObject().SetActive(false);
    return;
  }

  GameData* data = gameData();
  VeskBool* saving = data != nullptr ? data->energySaving.Get() : nullptr;
  if (saving != nullptr) saving->BindListener(this, &DynamicQuality::OnEnergySavingChange);
  OnEnergySavingChange();

  engine::SettingsStore& store = engine::SettingsStore::Current();
  if (!store.HasKey(kFirstLaunchKey)) {
    // Written before the core count is tested, so a stored key stops the test from running again,
    // whatever its result was.
    store.SetInt(kFirstLaunchKey, 1);
    if (engine::Services::Current().Device().processorCount <= 4 && saving != nullptr) saving->value(true);
  }
}

void DynamicQuality::OnEnergySavingChange() {
  const bool saving = EnergySaving();
  GameData* data = gameData();
  if (VeskInt* frameRate = data != nullptr ? data->targetFrameRate.Get() : nullptr) frameRate->value(saving ? 30 : 60);
  if (engine::RenderPipelineSettings* pipeline = _pipelineAsset.Get()) pipeline->SetMsaaSampleCount(saving ? 1 : 4);
}

void DynamicQuality::Update() {
  if (!_pipelineAsset.Exists()) return;
  MonitorFPS();
  RenderScale();
  ShadowDistance();
}

void DynamicQuality::MonitorFPS() {
  _unscaledDeltaTime = static_cast<float>(engine::Time::Current().UnscaledDeltaTime());
  // A frame of no measurable length has no rate; it leaves the samples alone.
  if (!(_unscaledDeltaTime > 0.0f) || _averageFPSSamples.empty()) return;
  currentFPS = 1.0f / _unscaledDeltaTime;

  const int size = static_cast<int>(_averageFPSSamples.size());
  _averageFPSSamples[static_cast<std::size_t>(_averageSamplesIndex)] = currentFPS;
  _averageSamplesIndex = (_averageSamplesIndex + 1) % size;
  if (_averageSamplesCount < size) ++_averageSamplesCount;

  // Until the ring is full the unwritten slots are 0 and sit past the count.
  float sum = 0.0f;
  for (int i = 0; i < _averageSamplesCount; ++i) sum += _averageFPSSamples[static_cast<std::size_t>(i)];
  averageFPS = sum / static_cast<float>(_averageSamplesCount);

  // The ring itself is sorted: later samples overwrite whatever the sort
  // left at the write position, which keeps the median a running estimate.
  if (_averageSamplesCount == size) medianFPS = Percentile(_averageFPSSamples, 0.5f);

  if (debugTexts) {
    if (engine::TextLabel* text = FPSText.Get()) text->SetText(CurrentCultureText(std::nearbyint(medianFPS)));
  }
}

float DynamicQuality::Percentile(std::vector<float>& sequence, float excelPercentile) {
  if (sequence.empty()) return 0.0f;
  std::sort(sequence.begin(), sequence.end());
  const int n = static_cast<int>(sequence.size());
  // Ranks run from 1 to n: 200 samples at 0.5 give rank 100.5, so k is 100 and the result lies
  // halfway between the 100th and 101st values. The two early returns keep k between 1 and n - 1,
  // so both reads stay inside the vector.
  const float rank = 1.0f + static_cast<float>(n - 1) * excelPercentile;
  if (rank <= 1.0f) return sequence.front();
  if (rank >= static_cast<float>(n)) return sequence.back();
  const int k = static_cast<int>(rank);
  const float below = sequence[static_cast<std::size_t>(k - 1)];
  const float above = sequence[static_cast<std::size_t>(k)];
  return below + (rank - static_cast<float>(k)) * (above - below);
}

void DynamicQuality::RenderScale() {
  engine::RenderPipelineSettings* pipeline = _pipelineAsset.Get();
  if (pipeline == nullptr) return;
  const float target = static_cast<float>(targetFPS);

  // With a target of 60 and a threshold of 5, a median below 55 lowers the scale, one above 57.5
  // raises it, and one in between holds it, so the scale does not swing around a single limit.
  if (medianFPS < target - _renderScalingThreshold) {
    renderScale -= _downScalingStep;
    // Only the first frame of a slow spell writes a record; the flag clears once the median is
    // back at the limit, and the next drop takes the next slot.
    if (!_isLowering) {
      _isLowering = true;
      _loweringThresholds[static_cast<std::size_t>(_loweringIndex)] = pipeline->RenderScale();
      _loweringIndex = (_loweringIndex + 1) % static_cast<int>(_loweringThresholds.size());
    }
  } else {
    _isLowering = false;
  }
  if (medianFPS > target - _renderScalingThreshold / 2.0f) renderScale += _upScalingStep;

  // Mathf::Clamp keeps a defined result when the records pulled the upper
  // bound below the lower one: the lower bound wins below it, else the upper.
  renderScale = engine::Mathf::Clamp(renderScale, renderScaleRange.x, renderScaleRange.y);
  // Applied after the clamp and kept in the field, so it compounds from frame to frame until the
  // clamp lifts the value again: with a lower bound of 0.3 it settles at 0.24.
  if (EnergySaving()) renderScale *= 0.8f;

  float recordSum = 0.0f;
  int records = 0;
  for (const float record : _loweringThresholds) {
    // Slots start at 0, so 0 means no record and must stay out of the mean.
    if (record != 0.0f) {
      recordSum += record;
      ++records;
    }
  }
  renderLoweringAverage = records > 0 ? VeskExtensions::RoundToFloor(recordSum / static_cast<float>(records), 0.01f) : 0.0f;
  // Records of 0.8, 0.75 and 0.75 average about 0.767, are floored to 0.76 and give an upper bound
  // of 0.86. The clamp above has already run, so the working scale meets the new bound on the next
  // frame.
  if (records >= 3) renderScaleRange.y = engine::Mathf::Clamp(renderLoweringAverage + 0.1f, 0.0f, 1.0f);

  const float rounded = VeskExtensions::RoundToNearest(renderScale, _renderScaleRound);
  // A working value of 0.812 rounds to 0.8 at the default step, so small moves cause no write.
  if (rounded != pipeline->RenderScale() && engine::Time::Current().FrameCount() % kWriteInterval == 0) {
    pipeline->SetRenderScale(rounded);
  }

  if (debugTexts) {
    if (engine::TextLabel* text = renderScaleText.Get()) text->SetText(CurrentCultureText(pipeline->RenderScale()));
  }
}

void DynamicQuality::ShadowDistance() {
  engine::RenderPipelineSettings* pipeline = _pipelineAsset.Get();
  if (pipeline == nullptr) return;
  const float scale = pipeline->RenderScale();
  // Follows the scale in force, not the working one: with bounds 0.3 and 1.0, a scale of 0.65 and
  // an initial distance of 50 give 25.
  float distance = VeskExtensions::Remap(scale, renderScaleRange.x, renderScaleRange.y, 0.0f, _initialShadowDistance);
  // A range that closed to a point (or crossed) gives no usable ratio: no
  // shadows rather than a distance that is not a number.
  if (!std::isfinite(distance)) distance = 0.0f;
  // The lower bound is rounded the same way as the written scale, or the two might not match: a
  // bound of 0.32 reaches the pipeline as 0.3.
  if (EnergySaving() || scale == VeskExtensions::RoundToNearest(renderScaleRange.x, _renderScaleRound)) distance = 0.0f;

  const float rounded = VeskExtensions::RoundToNearest(distance, _renderScaleRound);
  if (pipeline->ShadowDistance() != rounded) pipeline->SetShadowDistance(rounded);

  if (debugTexts) {
    if (engine::TextLabel* text = shadowDistanceText.Get()) {
      text->SetText(CurrentCultureText(VeskExtensions::RoundToNearest(pipeline->ShadowDistance(), 0.1f)));
    }
  }
}

void DynamicQuality::OnRemoved() {
  engine::RenderPipelineSettings* pipeline = _pipelineAsset.Get();
  // An inactive object in the editor may be one that `Wake` switched off before it changed the
  // pipeline, so the shared settings are left as they are.
  const bool editorInactive =
      engine::Application::Current().IsEditor() && !GetGameObject().ActiveInHierarchy();
  if (pipeline != nullptr && !editorInactive) {
    pipeline->SetRenderScale(_initialRenderScale);
    pipeline->SetShadowDistance(_initialShadowDistance);
  }
  VeskBehavior::OnRemoved();
}

void DynamicQuality::SetDebugState(bool state) {
  // The flag also gates the label updates in the per-frame methods, and it is set even when there
  // is no canvas.
  debugTexts = state;
  if (engine::Canvas* canvas = _canvas.Get()) canvas->GetGameObject().SetActive(state);
}

}  // namespace vesk
