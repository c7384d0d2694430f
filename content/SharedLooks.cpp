/*
 * Hands out the assets the scenes' objects draw with, from a Store that belongs to the current
 * engine context. Lit and the shape methods share one pattern: test the stored handle, make the
 * asset if the handle is empty, store it, then return a plain pointer. AddShape joins the two
 * halves, putting a mesh its caller chose and a material from Lit on a new child object.
 */
#include "content/SharedLooks.h"

#include <array>
#include <cstdio>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Graphics.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ProceduralMesh.h"

namespace content {

namespace {

constexpr const char* kLitShader = "Engine/Standard";

// What one engine context has made so far.
struct Store {
  // Keyed by the colour asked for, not the material's present colour: a material that is
  // recoloured later is still found under its first key. Floats are compared exactly, so colours
  // that differ only in the last digits, or only in alpha, get separate materials.
  std::map<std::array<float, 4>, engine::Handle<engine::Material>> materials;
  engine::Handle<engine::Mesh> box;
  engine::Handle<engine::Mesh> sphere;
  engine::Handle<engine::Mesh> cylinder;
  engine::Handle<engine::Mesh> capsule;
  engine::Handle<engine::Mesh> plane;
};

// Looked up on each call rather than held in a static, so assets of one context do not leak into
// another.
Store& Current() { return engine::Engine::Current()->State<Store>(); }

// Calls `make` only when the handle is empty, whether never filled or its mesh destroyed. `kept`
// is the Store's own field, taken by reference, so the new mesh is there for the next call.
template <class Make>
engine::Mesh* Kept(engine::Handle<engine::Mesh>& kept, Make make) {
  if (!kept) kept = engine::Handle<engine::Mesh>(make());
  return kept.Get();
}

}  // namespace

engine::Material* SharedLooks::Lit(const engine::Color& color) {
  // For a new colour operator[] inserts an empty handle, so a first request and a destroyed
  // material take the same path below.
  engine::Handle<engine::Material>& kept = Current().materials[{color.r, color.g, color.b, color.a}];
  if (!kept) {
    char name[48];
    // The name is only a label: 0.5, 0.25, 1 gives "Lit 0.50 0.25 1.00". Alpha is left out and two
    // near colours can share a name, so do not look materials up by it.
    std::snprintf(name, sizeof(name), "Lit %.2f %.2f %.2f", color.r, color.g, color.b);
    auto* material = engine::Object::Create<engine::Material>(engine::Graphics::Current().FindShader(kLitShader), name);
    material->SetMainColor(color);
    kept = engine::Handle<engine::Material>(material);
  }
  return kept.Get();
}

engine::Mesh* SharedLooks::Box() {
  return Kept(Current().box, [] { return engine::ProceduralMesh::Box({1, 1, 1}); });
}

engine::Mesh* SharedLooks::Sphere() {
  return Kept(Current().sphere, [] { return engine::ProceduralMesh::Sphere(0.5f); });
}

engine::Mesh* SharedLooks::Cylinder() {
  return Kept(Current().cylinder, [] { return engine::ProceduralMesh::Cylinder(0.5f, 1.0f, 32); });
}

engine::Mesh* SharedLooks::Capsule() {
  // A radius of 0.5 and a length of 2 with caps leave a straight middle part 1 long.
  return Kept(Current().capsule, [] { return engine::ProceduralMesh::Capsule(0.5f, kCapsuleHeight); });
}

engine::Mesh* SharedLooks::Plane() {
  return Kept(Current().plane, [] { return engine::ProceduralMesh::Plane({1, 1}); });
}

engine::GameObject* SharedLooks::AddShape(engine::Transform& parent, const std::string& name, engine::Mesh* mesh,
                                          const engine::Color& color, const engine::Vector3& position,
                                          const engine::Vector3& scale) {
  engine::GameObject* shape = engine::GameObject::Create(name);
  engine::Transform& transform = shape->GetTransform();
  transform.SetParent(&parent, false);
  transform.SetLocalPosition(position);
  transform.SetLocalScale(scale);
  shape->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  // Shapes of equal colour share one material, so changing it through one shape changes the others
  // too.
  shape->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Lit(color));
  return shape;
}

}  // namespace content
