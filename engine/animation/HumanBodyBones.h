#pragma once
// The humanoid bones a body map names: the seventeen that a jointed body
// (ragdoll) is built from.

#include <cstdint>

namespace engine {

enum class HumanBodyBones : std::uint8_t {
  Hips,
  Spine,
  Head,
  LeftShoulder,
  RightShoulder,
  LeftUpperArm,
  RightUpperArm,
  LeftLowerArm,
  RightLowerArm,
  LeftHand,
  RightHand,
  LeftUpperLeg,
  RightUpperLeg,
  LeftLowerLeg,
  RightLowerLeg,
  LeftFoot,
  RightFoot,
};

inline constexpr int kHumanBodyBoneCount = 17;

}  // namespace engine
