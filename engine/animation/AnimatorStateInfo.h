#pragma once
// What a layer is playing: the state's name and tag, its normalised time
// (0 at the start, 1 after one run of its clip, growing past 1 as it goes
// on), the clip's length in seconds and the state's effective speed.

#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
  std::string name;
  std::string tag;
  float normalizedTime = 0.0f;
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = false;

  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
  bool IsTag(std::string_view stateTag) const { return !tag.empty() && tag == stateTag; }
};

}  // namespace engine
