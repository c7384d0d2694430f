#pragma once
// A body description for animators: whether the body is humanoid and, if
// so, which transform (by name, searched below the animator's object) plays
// each humanoid bone. Designer data (field list); engine-owned asset.
//
// Thread: main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/HumanBone.h"
#include "engine/core/FieldList.h"
#include "engine/core/Object.h"

namespace engine {

class Avatar final : public Object {
 public:
  explicit Avatar(std::string name = "Avatar") : Object(std::move(name)) {}

  bool isHuman = false;
  std::vector<HumanBone> human;

  // Humanoid and every listed entry names a transform.
  bool IsValid() const;
  // The transform name mapped to `bone`, or none.
  std::optional<std::string> BoneName(HumanBodyBones bone) const;

  static void DeclareFields(FieldListBuilder& f) {
    f.Add("isHuman", &Avatar::isHuman);
    f.Add("human", &Avatar::human);
  }
};

}  // namespace engine
