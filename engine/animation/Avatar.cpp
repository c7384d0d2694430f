/*
 * Searches the bone list front to back, so the first entry for a bone wins, even if its name is
 * empty.
 */
#include "engine/animation/Avatar.h"

namespace engine {

bool Avatar::IsValid() const {
  if (!isHuman) return false;
  for (const HumanBone& entry : human) {
    if (entry.boneName.empty()) return false;
  }
  // A humanoid with no entries also passes.
  return true;
}

std::optional<std::string> Avatar::BoneName(HumanBodyBones bone) const {
  for (const HumanBone& entry : human) {
    if (entry.bone == bone) return entry.boneName;
  }
  return std::nullopt;
}

}  // namespace engine
