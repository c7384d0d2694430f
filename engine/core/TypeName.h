#pragma once
// The class name used in texts: the C++ class name without its namespaces
// ("engine::GameObject" reads "GameObject"; template arguments are kept).

#include <string>
#include <typeinfo>

namespace engine {

// Name of a dynamic type, without namespaces. Allocates; meant for texts only.
std::string TypeNameOf(const std::type_info& type);

template <class T>
const std::string& TypeNameOf() {
  static const std::string name = TypeNameOf(typeid(T));
  return name;
}

}  // namespace engine
