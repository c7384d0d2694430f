#pragma once
// Settings for a UI subtree: `alpha` multiplies the drawn opacity,
// `interactable` off makes every selectable below non-interactable,
// `blocksRaycasts` off lets pointer hits pass through every graphic below.
// Groups combine up the hierarchy until one that `ignoreParentGroups`.
// Disabled groups have no effect.
//
// Thread: main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Behaviour {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float Alpha() const { return _alpha; }
  // Clamped to [0, 1].
  void SetAlpha(float alpha);

  // Whether the groups at and above `object` allow interaction, pointer hits;
  // and their combined alpha.
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);
  static float CombinedAlpha(const GameObject& object);

  static void DeclareFields(FieldListBuilder& f);

 private:
  float _alpha = 1.0f;
};

}  // namespace engine
