#pragma once
// Keeps an interface element shrunk to nothing while the balance is 0,
// until the first diamond; once shown it stays shown. The scale tweens run
// on game time.
//
// Thread: main thread only.

#include "engine/math/Vector3.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class HideNoDiamonds : public VeskBehavior {
 public:
  static constexpr float kScaleDuration = 0.2f;

  // The balance's change callback; also run once at wake.
  void Refresh();

  bool IsHidden() const { return _hidden; }
  bool CanBeHidden() const { return _canBeHidden; }

 protected:
  void Wake() override;

 private:
  engine::Vector3 _initialScale;
  bool _hidden = false;
  bool _canBeHidden = true;
};

}  // namespace vesk
