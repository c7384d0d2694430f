#pragma once
// A set of post-processing effects (at most one of each class), as an
// engine-owned asset. Volumes share an authored profile and may make a
// working copy of it (see Volume); the copy constructor clones every effect.
//
// Thread: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/rendering/VolumeComponent.h"

namespace engine {

class VolumeProfile final : public Object {
 public:
  explicit VolumeProfile(std::string name = "VolumeProfile") : Object(std::move(name)) {}
  explicit VolumeProfile(const VolumeProfile& source);

  // Adds a T (or returns the one present).
  template <class T>
  T& Add() {
    if (T* existing = Get<T>()) return *existing;
    auto component = std::make_unique<T>();
    T& added = *component;
    _components.push_back(std::move(component));
    return added;
  }
  // The T of this profile, or null.
  template <class T>
  T* Get() const {
    for (const auto& component : _components) {
      if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
  }
  template <class T>
  bool TryGet(T*& component) const {
    component = Get<T>();
    return component != nullptr;
  }
  template <class T>
  bool Has() const {
    return Get<T>() != nullptr;
  }
  template <class T>
  void Remove() {
    std::erase_if(_components, [](const auto& c) { return dynamic_cast<T*>(c.get()) != nullptr; });
  }
  const std::vector<std::unique_ptr<VolumeComponent>>& Components() const { return _components; }

 private:
  std::vector<std::unique_ptr<VolumeComponent>> _components;
};

}  // namespace engine
