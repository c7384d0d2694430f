/*
 * Looks an index up in the instance's platform map with find(), so a missing key adds no entry.
 */
#include "ui/PlatformLookup.h"

#include "game/DivingPlatform.h"
#include "game/GameInstance.h"

namespace vesk {

DivingPlatform* PlatformLookup::Find(GameInstance* instance, int playerIndex) {
  if (instance == nullptr) return nullptr;
  const auto found = instance->platforms.find(playerIndex);
  return found != instance->platforms.end() ? found->second.Get() : nullptr;
}

}  // namespace vesk
