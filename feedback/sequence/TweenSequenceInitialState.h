#pragma once
// The values of one step's target captured before the first build of a
// TweenSequence, written back before every later build and on a reset. A
// field whose source is absent on the target keeps its previous value (zero
// or none at first). Plain record; main thread only.

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace vesk {

struct TweenSequenceInitialState {
  engine::Vector3 initialPosition;          // the target's local position
  engine::Vector3 initialAnchoredPosition;  // the rect's anchored position, z 0
  engine::Quaternion initialRotation;       // the target's local rotation
  engine::Vector3 initialScale;             // the target's local scale
  engine::Color initialColor{0.0f, 0.0f, 0.0f, 0.0f};
  float initialFadeValue = 0.0f;  // the canvas group's alpha
  std::string initialText;
  float initialAspect = 0.0f;
  engine::Color initialBackgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
  float initialFOV = 0.0f;
  float initialOrthographicSize = 0.0f;
  engine::Rect initialPixelRect;
  engine::Rect initialRect;  // the camera's viewport rectangle
  engine::Vector2 initialSizeDelta;
};

}  // namespace vesk
