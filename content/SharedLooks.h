#pragma once
// The shared look of the shipped scenes: one lit material per colour and one
// mesh per shape, made on first use in each engine context and kept for the
// context's life, so that level loads and diver copies draw with the same
// assets instead of piling up new ones. A destroyed asset is made again on
// the next request.
//
// Shapes are unit sized (a 1 x 1 x 1 box; a sphere, a cylinder and a capsule
// 1 across) and take their size from the object that draws them, so
// AddShape puts each on a child of its own: the parent's scale stays what
// the game set.
//
// Thread: main thread only (needs a current engine context).

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace engine

namespace content {

class SharedLooks {
 public:
  // The context's material of `color` on the engine's lit shader.
  static engine::Material* Lit(const engine::Color& color);

  static engine::Mesh* Box();
  static engine::Mesh* Sphere();
  // Upright along y, 1 high.
  static engine::Mesh* Cylinder();
  // Upright along y, 1 across and kCapsuleHeight long, caps included.
  static constexpr float kCapsuleHeight = 2.0f;
  static engine::Mesh* Capsule();
  // The x-z plane facing +y, 1 x 1.
  static engine::Mesh* Plane();

  // A new child of `parent` named `name` that draws `mesh` in `color`, with
  // the given local position and scale (the parent's rotation applies).
  static engine::GameObject* AddShape(engine::Transform& parent, const std::string& name, engine::Mesh* mesh,
                                      const engine::Color& color, const engine::Vector3& position,
                                      const engine::Vector3& scale);
};

}  // namespace content
