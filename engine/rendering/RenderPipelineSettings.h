#pragma once
// The render pipeline's settings asset: render scale (fraction of the
// screen's resolution rendered, 0.1..2), shadow distance (world units, at
// least 0) and multisampling (1, 2, 4 or 8 samples). Values outside the
// ranges are clamped; a sample count that is not one of the four becomes the
// nearest lower one. Install one with Graphics::SetCurrentPipeline; how the
// values are applied is the presenter's business.
//
// Engine-owned asset. Thread: main thread only.

#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/Object.h"

namespace engine {

class RenderPipelineSettings final : public Object {
 public:
  explicit RenderPipelineSettings(std::string name = "RenderPipelineSettings") : Object(std::move(name)) {}

  float RenderScale() const { return _renderScale; }
  void SetRenderScale(float scale);
  float ShadowDistance() const { return _shadowDistance; }
  void SetShadowDistance(float distance);
  int MsaaSampleCount() const { return _msaaSampleCount; }
  void SetMsaaSampleCount(int samples);

  // The asset installed in the current context, or null.
  static RenderPipelineSettings* Current();

  static void DeclareFields(FieldListBuilder& f) {
    f.Add("renderScale", &RenderPipelineSettings::_renderScale);
    f.Add("shadowDistance", &RenderPipelineSettings::_shadowDistance);
    f.Add("msaaSampleCount", &RenderPipelineSettings::_msaaSampleCount);
  }

 private:
  float _renderScale = 1.0f;
  float _shadowDistance = 40.0f;
  int _msaaSampleCount = 4;
};

}  // namespace engine
