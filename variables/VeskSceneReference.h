#pragma once
// A variable holding a SceneReference. Stored as the scene path; the runtime
// value is always a reference made from a path (its scene name empty), never
// the default's own value, and a blank stored path falls back to the
// default's path.

#include "variables/SceneReference.h"
#include "variables/VeskVar.h"

namespace vesk {

class VeskSceneReference : public VeskVar<SceneReference> {
 public:
  VeskSceneReference() = default;

  void Save() override;
  void FetchSavedValue() override;
  void ResetRuntimeToDefault() override;
  void LoadRemoteVar() override;
  void LoadSavedValue() override;
  void SetDefaultToSavedValue() override;

 protected:
  std::string RemoteDebugText(const SceneReference& chosen) const override { return chosen.ScenePath(); }
};

}  // namespace vesk
