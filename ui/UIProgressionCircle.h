#pragma once
// One point circle of a score row: coloured on or off; switching on bumps
// it (a scale from 3 back to its size, unscaled) and plays its particles.
//
// Thread: main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine

namespace vesk {

class UIProgressionCircle : public engine::Behaviour {
 public:
  bool state = false;
  engine::Handle<engine::Image> image;
  engine::Handle<engine::ParticleSystem> ps;
  engine::Color colorOn = engine::Color::white;
  engine::Color colorOff = engine::Color::white;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Nothing when the state is unchanged.
  void SetState(bool on);
};

}  // namespace vesk
