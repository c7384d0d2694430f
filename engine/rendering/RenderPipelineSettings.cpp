/*
 * Brings each setting into its allowed range as it is stored, and finds the installed asset
 * through Graphics.
 */
#include "engine/rendering/RenderPipelineSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/rendering/Graphics.h"

namespace engine {

void RenderPipelineSettings::SetRenderScale(float scale) {
  // NaN is tested first because clamping would let it through.
  _renderScale = std::isnan(scale) ? 1.0f : std::clamp(scale, 0.1f, 2.0f);
}

void RenderPipelineSettings::SetShadowDistance(float distance) {
  _shadowDistance = std::isnan(distance) ? 0.0f : std::max(0.0f, distance);
}

void RenderPipelineSettings::SetMsaaSampleCount(int samples) {
  // Tested from the top down: 6 gives 4, while 0 and negative counts give 1.
  if (samples >= 8) _msaaSampleCount = 8;
  else if (samples >= 4) _msaaSampleCount = 4;
  else if (samples >= 2) _msaaSampleCount = 2;
  else _msaaSampleCount = 1;
}

RenderPipelineSettings* RenderPipelineSettings::Current() { return Graphics::Current().CurrentPipeline(); }

}  // namespace engine
