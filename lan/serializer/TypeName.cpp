#include "lan/serializer/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace lan {

std::string SimpleTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  const std::string full = status == 0 && demangled ? demangled.get() : type.name();

  // Keep only what stands outside template argument lists, then the part
  // after the last scope separator.
  std::string outer;
  int depth = 0;
  for (char c : full) {
    if (c == '<') {
      ++depth;
    } else if (c == '>') {
      if (depth > 0) --depth;
    } else if (depth == 0) {
      outer.push_back(c);
    }
  }
  const size_t scope = outer.rfind("::");
  return scope == std::string::npos ? outer : outer.substr(scope + 2);
}

}  // namespace lan
