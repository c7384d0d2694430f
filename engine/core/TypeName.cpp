#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string TypeNameOf(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
  std::string full = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
  // Drop the namespace qualifiers of the outermost name only: the last "::"
  // before any template argument list.
  const std::size_t templateStart = full.find('<');
  const std::string_view head = std::string_view(full).substr(0, templateStart);
  const std::size_t lastScope = head.rfind("::");
  if (lastScope == std::string_view::npos) return full;
  return full.substr(lastScope + 2);
}

}  // namespace engine
