#pragma once
// Drives the component's camera field of view toward the starting value
// minus `zoomValue` minus the target distance times `zoomDistanceValue`,
// smoothed on scaled time and held within `fovLimits`.
//
// Thread: main thread only.

#include "characters/camera/BaseCameraComponent.h"
#include "engine/math/Vector2.h"

namespace vesk {

class BaseCameraZoom : public BaseCameraComponent {
 public:
  // Degrees taken off the starting field of view.
  float zoomValue = 0;
  // Degrees taken off per unit of distance from the target to the camera.
  float zoomDistanceValue = 0;
  // (min, max) degrees.
  engine::Vector2 fovLimits{20, 100};
  float smoothTime = 0.2f;

  static void DeclareFields(engine::FieldListBuilder& f);

  // The field of view returns to its starting value.
  void ResetComponent() override;
  virtual void SetZoom();

 protected:
  void Wake() override;
  void Update() override;

  float _initialZoom = 0;
  float _velocity = 0;
};

}  // namespace vesk
