/*
 * Keeps a renderer's material slots and makes private copies of them on demand. The slots hold
 * handles, so reads turn them into raw pointers and writes replace the whole list. A copy takes
 * over its slot and is also noted in a second list, which tells whether a slot already holds an
 * own copy and what to destroy on removal. Derived renderers also get their local box turned into
 * a world box here.
 */
#include "engine/rendering/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Renderer::~Renderer() = default;

void Renderer::DeclareFields(FieldListBuilder& f) {
  Behaviour::DeclareFields(f);
  f.Add("sharedMaterials", &Renderer::_sharedMaterials);
  f.Add("shadowCastingMode", &Renderer::shadowCastingMode)
      .Names({{"Off", 0}, {"On", 1}, {"TwoSided", 2}, {"ShadowsOnly", 3}});
  f.Add("receiveShadows", &Renderer::receiveShadows);
}

Material* Renderer::SharedMaterial() const {
  return _sharedMaterials.empty() ? nullptr : _sharedMaterials.front().Get();
}

void Renderer::SetSharedMaterial(Material* material) {
  std::vector<Material*> materials = SharedMaterials();
  // An empty list grows to one slot here; otherwise the slots after the first keep their
  // materials.
  if (materials.empty()) materials.push_back(material);
  else materials.front() = material;
  SetSharedMaterials(materials);
}

std::vector<Material*> Renderer::SharedMaterials() const {
  std::vector<Material*> result;
  result.reserve(_sharedMaterials.size());
  for (const Handle<Material>& handle : _sharedMaterials) result.push_back(handle.Get());
  return result;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
  _sharedMaterials.assign(materials.begin(), materials.end());
}

// The caller keeps index in range. Ownership is judged by object id against _instances, not by
// slot, so two slots with the same shared material get two separate copies: the first call
// replaces only its own slot.
Material* Renderer::InstanceAt(std::size_t index) {
  Material* shared = _sharedMaterials[index].Get();
  if (shared == nullptr) return nullptr;
  const bool owned = std::any_of(_instances.begin(), _instances.end(),
                                 [&](const Handle<Material>& h) { return h.Exists() && h.Id() == shared->Id(); });
  if (owned) return shared;
  Material* copy = Object::Create<Material>(*shared);
  copy->SetName(shared->Name() + " (Instance)");
  _instances.emplace_back(copy);
  _sharedMaterials[index] = Handle<Material>(copy);
  return copy;
}

Material* Renderer::GetMaterial() { return _sharedMaterials.empty() ? nullptr : InstanceAt(0); }

std::vector<Material*> Renderer::GetMaterials() {
  std::vector<Material*> result;
  for (std::size_t i = 0; i < _sharedMaterials.size(); ++i) result.push_back(InstanceAt(i));
  return result;
}

void Renderer::ReleaseInstances() {
  for (const Handle<Material>& instance : _instances) Object::Destroy(instance.Get());
  _instances.clear();
}

void Renderer::OnRemoved() { ReleaseInstances(); }

Bounds Renderer::WorldBoundsOf(const Bounds& local) const {
  const Matrix4x4 m = GetTransform().LocalToWorldMatrix();
  const Vector3 lo = local.min();
  const Vector3 hi = local.max();
  Bounds result(m.MultiplyPoint3x4(lo), Vector3::zero);
  // Rotation can make any corner the outermost, so all eight count; the box starts at corner 0
  // (lo). Bits pick the axes: corner 5 (binary 101) is hi.x, lo.y, hi.z.
  for (int corner = 1; corner < 8; ++corner) {
    const Vector3 p{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z};
    result.Encapsulate(m.MultiplyPoint3x4(p));
  }
  return result;
}

}  // namespace engine
