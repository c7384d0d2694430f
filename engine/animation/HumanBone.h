#pragma once
// One entry of a humanoid body map: which bone, and the name of the
// transform below the animator that plays it.

#include <string>

#include "engine/animation/HumanBodyBones.h"
#include "engine/core/FieldList.h"

namespace engine {

struct HumanBone {
  HumanBodyBones bone = HumanBodyBones::Hips;
  std::string boneName;

  static void DeclareFields(FieldListBuilder& f) {
    f.Add("bone", &HumanBone::bone)
        .Names({{"Hips", 0}, {"Spine", 1}, {"Head", 2}, {"LeftShoulder", 3}, {"RightShoulder", 4},
                {"LeftUpperArm", 5}, {"RightUpperArm", 6}, {"LeftLowerArm", 7}, {"RightLowerArm", 8},
                {"LeftHand", 9}, {"RightHand", 10}, {"LeftUpperLeg", 11}, {"RightUpperLeg", 12},
                {"LeftLowerLeg", 13}, {"RightLowerLeg", 14}, {"LeftFoot", 15}, {"RightFoot", 16}});
    f.Add("boneName", &HumanBone::boneName);
  }
};

}  // namespace engine
