#pragma once
// One asynchronous scene load or unload, advanced by the SceneLoader once per
// frame. Progress runs from 0 towards 0.9 while the work is under way and is
// exactly 1 once IsDone(); the scene's objects have woken (a load) or are
// destroyed (an unload) by the time IsDone() turns true.
//
// Shared between the loader and whoever asked; outlives the load as long as
// someone holds it. Main thread.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneOperation {
 public:
  enum class Kind { Load, Unload };
  using Completion = std::function<void(SceneOperation&)>;

  SceneOperation(Kind kind, std::string path) : _kind(kind), _path(std::move(path)) {}

  Kind GetKind() const { return _kind; }
  bool IsDone() const { return _done; }
  float Progress() const { return _progress; }
  // The scene's path in the build list.
  const std::string& Path() const { return _path; }
  // The scene loaded or unloaded: null until a load has made its scene.
  Scene* GetScene() const { return _scene; }

  // Runs `completion` when the operation is done, in the frame it completes
  // (before routines resume), after completions added earlier; at once when
  // it is done already.
  void OnCompleted(Completion completion);

 private:
  friend class SceneLoader;
  void Complete();

  Kind _kind;
  std::string _path;
  Scene* _scene = nullptr;
  bool _done = false;
  float _progress = 0.0f;
  int _framesRun = 0;
  long long _requestFrame = 0;
  std::vector<Completion> _completions;
};

}  // namespace engine
