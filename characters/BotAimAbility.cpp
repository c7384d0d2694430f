/*
 * Picks a random point of interest, scatters it and lets the diver's AimAbility turn it into
 * progress targets, then advances the phase.
 */
#include "characters/BotAimAbility.h"

#include <vector>

#include "characters/AimAbility.h"
#include "characters/CharacterController.h"
#include "engine/services/Random.h"
#include "framework/VeskUtilities.h"
#include "game/DivingPlatform.h"
#include "game/PointOfInterest.h"

namespace vesk {

void BotAimAbility::Execute() {
  CharacterController* controller = _controller();
  if (controller == nullptr) return;
  const engine::Vector2 r = engine::Random::Current().PointInUnitCircle();
  const DivingPlatform* platform = controller->platform.Get();
  const float k = platform != nullptr ? platform->randomness : 0.0f;
  const std::vector<PointOfInterest*> points = VeskUtilities::FindLoadedObjectsOfType<PointOfInterest>(false);
  AimAbility* aim = GetComponent<AimAbility>();
  if (!points.empty() && aim != nullptr) {
    const int pick = engine::Random::Current().Range(0, static_cast<int>(points.size()));
    const engine::Vector3 p = points[static_cast<std::size_t>(pick)]->GetTransform().Position();
    // With k = 5 and r = (0.6, -0.8) the point moves by -3 on x and -4 on z; its height is
    // unchanged.
    aim->Compute(p + engine::Vector3(-1, 0, 0) * (r.x * k) + engine::Vector3(0, 0, 1) * (r.y * k));
  }
  // Runs even when no target was computed, so the opponent does not stay in this phase.
  controller->Next();
}

}  // namespace vesk
