#pragma once
// Up to four bones that move one vertex of a skinned mesh, with their
// weights (which should add up to 1). Unused slots have weight 0.

namespace engine {

struct BoneWeight {
  int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
  float weight0 = 0.0f, weight1 = 0.0f, weight2 = 0.0f, weight3 = 0.0f;
};

}  // namespace engine
