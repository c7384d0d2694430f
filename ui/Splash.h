#pragma once
// The boot scene's loader. It shows a progress bar while it loads the main
// scene additively, makes that scene active, follows the first level and
// environment loads the level manager starts, then unloads its own scene and
// raises gameData.onGameStart, which marks the start of the run.
//
// The bar's width is canvas units and never below the minimum width; the bar
// tweens on unscaled time. The loading routine runs on this component and
// ends with the boot scene.
//
// Remote values: when a RemoteVariablesManager is among the loaded objects,
// the main-scene load waits (checking once a frame, the bar at 0.1) until
// gameData.hasLoadedRemoteVariables is true; the manager's sequence always
// ends and sets it. Without a manager the load starts in the first frame.
//
// Thread: main thread only.

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "framework/VeskBehavior.h"

namespace engine {
class CanvasGroup;
class Image;
class SceneOperation;
}  // namespace engine

namespace vesk {

class Splash : public VeskBehavior {
 public:
  engine::Handle<engine::Image> progressBar;
  engine::Handle<engine::Image> progressBackground;

  // The progress shown, 0 to 1.
  float LoadingProgress() const { return _loadingProgress; }
  // Kills the bar's running tweens without completing them and tweens its
  // width to max(minimum, background width x progress) over `duration`
  // unscaled seconds.
  void UpdateBar(float duration);
  // Whether the active level list will make the level manager load a level
  // or an environment.
  bool WillLoadLevel() const;

 protected:
  void Start() override;

 private:
  engine::Routine Loading();

  float _minimumWidth = 50.0f;
  float _loadingProgress = 0.0f;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  float _mainSceneLoadingFactor = 0.5f;
};

}  // namespace vesk
