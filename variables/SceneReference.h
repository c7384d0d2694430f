#pragma once
// Identifies a scene by its path, as the scene loader takes it. A plain value
// stored inside whatever holds it (the level list, a scene-reference
// variable); two references are the same scene exactly when their paths are
// equal, whatever their names.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/FieldList.h"

namespace vesk {

class SceneReference {
 public:
  SceneReference() = default;
  // A reference made from a path carries no scene name.
  explicit SceneReference(std::string scenePath) : scenePath(std::move(scenePath)) {}

  const std::string& ScenePath() const { return scenePath; }
  const std::string& SceneName() const { return sceneName; }

  // Wherever a reference stands for a scene path.
  operator const std::string&() const { return scenePath; }

  // Equal paths, character by character.
  bool Equals(const SceneReference& other) const { return scenePath == other.scenePath; }
  // A missing other reference is unequal.
  bool Equals(const SceneReference* other) const { return other != nullptr && Equals(*other); }
  // 5825211 plus the hash of the path, so that equal references hash alike.
  std::size_t GetHashCode() const;
  friend bool operator==(const SceneReference& a, const SceneReference& b) { return a.Equals(b); }

  // Run by the engine before storing and after loading the holder; nothing to do.
  void OnBeforeSerialize() {}
  void OnAfterDeserialize() {}

  static void DeclareFields(engine::FieldListBuilder& f) {
    f.Add("scenePath", &SceneReference::scenePath);
    f.Add("sceneName", &SceneReference::sceneName);
  }

  // Public because the field list and designer data reach them; game code
  // reads them through ScenePath() and SceneName().
  std::string scenePath;
  std::string sceneName;
};

}  // namespace vesk

template <>
struct std::hash<vesk::SceneReference> {
  std::size_t operator()(const vesk::SceneReference& reference) const noexcept { return reference.GetHashCode(); }
};
