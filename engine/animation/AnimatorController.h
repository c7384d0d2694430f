#pragma once
// A designer state machine: typed parameters and layers of states with
// transitions on parameter conditions (all data, loadable through the field
// list), plus the state-machine behaviours that code attaches to states.
//
// Behaviours added here are prototypes: each animator that runs this
// controller copies them (see StateMachineBehaviour). The controller owns
// the prototypes.
//
// Engine-owned asset. Thread: main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/animation/AnimatorControllerLayer.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/FieldList.h"

namespace engine {

class AnimatorController final : public RuntimeAnimatorController {
 public:
  explicit AnimatorController(std::string name = "AnimatorController") : RuntimeAnimatorController(std::move(name)) {}

  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  const AnimatorController* StateMachine() const override { return this; }
  AnimationClip* ResolveClip(AnimationClip* original) const override { return original; }

  // Index of the parameter of that name, or -1.
  int FindParameter(std::string_view name) const;
  // Index of the state of that name in `layer`, or -1.
  int FindState(int layer, std::string_view name) const;

  // Attaches a T (copy-constructible) to the state `stateName` of `layer`.
  // Returns the prototype to set its fields, or null (with the warning
  // "AddBehaviour: no state <name> on layer <layer>") when there is no such
  // state.
  template <class T>
    requires(std::is_base_of_v<StateMachineBehaviour, T> && std::is_copy_constructible_v<T>)
  T* AddBehaviour(int layer, std::string_view stateName) {
    if (!CheckState(layer, stateName)) return nullptr;
    auto prototype = std::make_unique<T>();
    T* raw = prototype.get();
    _behaviours.push_back(Attached{layer, std::string(stateName), std::move(prototype),
                                   [](const StateMachineBehaviour& p) -> std::unique_ptr<StateMachineBehaviour> {
                                     return std::make_unique<T>(static_cast<const T&>(p));
                                   }});
    return raw;
  }

  struct Attached {
    int layer = 0;
    std::string state;
    std::unique_ptr<StateMachineBehaviour> prototype;
    std::function<std::unique_ptr<StateMachineBehaviour>(const StateMachineBehaviour&)> copy;
  };
  const std::vector<Attached>& Behaviours() const { return _behaviours; }

  static void DeclareFields(FieldListBuilder& f) {
    f.Add("parameters", &AnimatorController::parameters);
    f.Add("layers", &AnimatorController::layers);
  }

 private:
  bool CheckState(int layer, std::string_view stateName);

  std::vector<Attached> _behaviours;
};

}  // namespace engine
