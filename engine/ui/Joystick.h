#pragma once
// An on-screen joystick: a pointer pressed on its rectangle and dragged
// gives a direction from the rectangle's centre, measured in half sizes and
// clamped to length 1, as `Horizontal()` and `Vertical()` in [-1, 1].
// Lengths below `deadZone` read as zero. Releasing the pointer (or disabling
// the joystick) returns it to zero.
//
// Thread: main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Joystick final : public Behaviour, public PointerHandler {
 public:
  Joystick() : PointerHandler({PointerEventKind::Down, PointerEventKind::Drag, PointerEventKind::Up}) {}

  float deadZone = 0.0f;

  float Horizontal() const { return _input.x; }
  float Vertical() const { return _input.y; }
  Vector2 Direction() const { return _input; }

  void OnPointerDown(PointerEventData& data) override { Follow(data); }
  void OnDrag(PointerEventData& data) override { Follow(data); }
  void OnPointerUp(PointerEventData&) override { _input = Vector2::zero; }

  static void DeclareFields(FieldListBuilder& f) {
    Behaviour::DeclareFields(f);
    f.Add("deadZone", &Joystick::deadZone);
  }

 protected:
  void OnDisable() override { _input = Vector2::zero; }

 private:
  void Follow(const PointerEventData& data);

  Vector2 _input;
};

}  // namespace engine
