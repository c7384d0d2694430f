#pragma once
// What the engine knows about a component class: its name for texts, its
// field list, and how to make an empty one (for Instantiate). Made once per
// class, on first use.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/FieldList.h"
#include "engine/core/TypeName.h"

namespace engine {

class ComponentType {
 public:
  using Factory = std::unique_ptr<Component> (*)();

  const std::string& Name() const { return _name; }
  const FieldList& Fields() const { return *_fields; }
  // False for classes without a default constructor: Instantiate cannot
  // copy them (it logs an error and leaves them out of the copy).
  bool CanCreate() const { return _factory != nullptr; }
  std::unique_ptr<Component> Create() const { return _factory ? _factory() : nullptr; }

  template <class T>
  static const ComponentType& Of() {
    static const ComponentType type(TypeNameOf<T>(), &FieldListOf<T>(), FactoryOf<T>());
    return type;
  }

 private:
  ComponentType(std::string name, const FieldList* fields, Factory factory)
      : _name(std::move(name)), _fields(fields), _factory(factory) {}
  template <class T>
  static Factory FactoryOf() {
    if constexpr (std::is_default_constructible_v<T>) {
      return []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    } else {
      return nullptr;
    }
  }

  std::string _name;
  const FieldList* _fields;
  Factory _factory;
};

}  // namespace engine
