#pragma once
// One scene: a name, a path, a handle unique in its engine context, a loaded
// flag and its root objects in order. Scenes are owned by the SceneManager
// and stay in memory (unloaded) until the context ends, so a Scene* never
// dangles; compare IsLoaded() before use.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  const std::string& Name() const { return _name; }
  const std::string& Path() const { return _path; }
  int Handle() const { return _handle; }
  bool IsLoaded() const { return _loaded; }
  // The scene that holds the objects kept across loads.
  bool IsKeptScene() const { return _kept; }
  // False while its objects are being built and have not been activated yet.
  bool ObjectsActivated() const { return _objectsActivated; }

  std::size_t RootCount() const { return _roots.size(); }
  // Live list: copy it before changing the roots while walking them.
  const std::vector<GameObject*>& RootObjects() const { return _roots; }

  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  Scene(int handle, std::string name, std::string path, bool kept)
      : _name(std::move(name)), _path(std::move(path)), _handle(handle), _kept(kept) {}
  void AddRoot(GameObject& object) { _roots.push_back(&object); }
  void RemoveRoot(GameObject& object);
  int RootIndex(const GameObject& object) const;
  void MoveRoot(GameObject& object, int index);

  std::string _name;
  std::string _path;
  int _handle = 0;
  bool _kept = false;
  bool _loaded = true;
  bool _objectsActivated = true;
  std::vector<GameObject*> _roots;
};

}  // namespace engine
