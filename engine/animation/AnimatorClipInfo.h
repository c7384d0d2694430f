#pragma once
// A clip a layer is playing now, with its weight (1 for the single clip of
// the current state: the model does not blend).

namespace engine {

class AnimationClip;

struct AnimatorClipInfo {
  AnimationClip* clip = nullptr;
  float weight = 0.0f;
};

}  // namespace engine
