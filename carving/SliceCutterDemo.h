#pragma once
// Shows the live cut of its object's mesh by a movable plane: a child
// "wireframe" draws the slicer's line mesh with the object's own materials,
// recut every frame along `planeTransform`'s forward axis through its
// position.
//
// Thread: main thread only.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace vesk {

class SliceCutter;

class SliceCutterDemo : public engine::Behaviour {
 public:
  engine::Handle<engine::Transform> planeTransform;
  bool onlyClipLine = true;

  SliceCutterDemo();
  ~SliceCutterDemo() override;

  static void DeclareFields(engine::FieldListBuilder& f);

  SliceCutter* Slicer() const { return _sliceCutter.get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  std::unique_ptr<SliceCutter> _sliceCutter;
};

}  // namespace vesk
