#pragma once
// The simple name of a C++ type as error texts show it: no namespace, no
// enclosing class and no template arguments ("lan::Outer<int>::Foo" is "Foo").

#include <string>
#include <typeinfo>

namespace lan {

std::string SimpleTypeName(const std::type_info& type);

}  // namespace lan
