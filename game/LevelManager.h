#pragma once
// The main scene's component that turns a level number into a scene of the
// active level list, unloads the previous level scene, loads the zone's
// environment scene and the level scene additively next to the main scene,
// and reports the end of every load through the game data's onLevelLoaded.
// It loads the level for levelNumber when it wakes and 0.5 s (real time)
// after every onMainMenu.
//
// isLoadingLevel is the only gate: from the moment a load shows the Loading
// screen until it has ended, every further level request is ignored (no
// message, no event, no callback). Every failed request logs its fixed text
// and ends like a load (OnLevelLoaded). Delays are seconds of real time.
//
// The routines belong to this component and end with it. The scene
// operations are shared with the scene loader; the boot loader reads their
// progress.
//
// Thread: main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Routine.h"
#include "engine/services/SceneOperation.h"
#include "framework/VeskBehavior.h"
#include "variables/SceneReference.h"

namespace engine {
class Scene;
}

namespace vesk {

class LevelList;

class LevelManager : public VeskBehavior {
 public:
  // Run once after its load has finished, before onLevelLoaded; never for
  // a refused request. May be empty.
  using Callback = std::function<void()>;

  // The level scene this manager loaded last; empty until then.
  SceneReference currentScene;
  // The loads of the running request; none at the start of each request.
  std::shared_ptr<engine::SceneOperation> currentLevelLoading;
  std::shared_ptr<engine::SceneOperation> currentEnvironmentLoading;

  static void DeclareFields(engine::FieldListBuilder& f);

  // The level of that number: the onboarding levels first, then the
  // looping levels cycled (reordered for the loop count first).
  virtual void LoadLevel(int levelNumber, Callback callback, float delay);
  // That scene as the level (none: an error). The list's own entry is used
  // when the scene is in it.
  virtual void LoadLevel(std::optional<SceneReference> scene, Callback callback, float delay);
  // levelCurrentScene again.
  virtual void ReloadLevel(Callback callback, float delay);
  virtual void NextLevel(Callback callback);
  // Never below level 1.
  virtual void PreviousLevel(Callback callback);
  // That scene as the environment; not gated by isLoadingLevel, not waited for.
  virtual void LoadEnvironment(std::optional<SceneReference> scene, Callback callback, float delay);
  // Requests the unload of every loaded level scene, without waiting.
  virtual void UnloadAllLevels();
  // Listener of onMainMenu.
  virtual void OnMainMenu();
  // Ends a load: isLoadingLevel false, onLevelLoaded, Loading screen hidden.
  virtual void OnLevelLoaded();

  // New lists: the onboarding levels then the looping ones in their
  // current order; the environment scenes. Empty without a level list.
  std::vector<SceneReference> GetLevels() const;
  std::vector<SceneReference> GetEnvironments() const;
  bool IsLevelScene(const engine::Scene& scene) const;
  bool IsEnvironmentScene(const engine::Scene& scene) const;
  // mainScene for the main scene, else the first level entry with the
  // scene's path, else none.
  std::optional<SceneReference> GetSceneReference(const engine::Scene& scene) const;
  // 1 + the position of the first level entry with the scene's path; -1.
  int GetLevelNumber(const engine::Scene& scene) const;
  static bool IsSceneLoaded(const std::optional<SceneReference>& scene);
  // The reference's text equals the name of a build scene from index 1 on.
  static bool IsBuildScene(const SceneReference& scene);
  // The scene is in the onboarding or looping list of another level list.
  bool IsLevelFromOtherList(const engine::Scene& scene) const;

 protected:
  void Wake() override;
  void Start() override;
  void OnRemoved() override;

  // Reorders loopingLevels for the current loop count from the designers'
  // order, seeded by the installation's "ShuffleSeed".
  virtual void Shuffle();
  // In the editor: adopts a level scene that is open already.
  virtual void GetLoadedLevel();

 private:
  LevelList* Levels() const;
  bool IsMainScene(const engine::Scene& scene) const;
  bool IsLoadingLevel() const;
  engine::Routine LevelLoadRoutine(SceneReference scene, Callback callback, float delay);
  engine::Routine EnvironmentRoutine();
  engine::Routine EnvironmentLoadRoutine(std::optional<SceneReference> scene, Callback callback, float delay);
  engine::Routine UnloadRoutine(SceneReference scene, Callback callback);
};

}  // namespace vesk
