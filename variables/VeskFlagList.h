#pragma once
// The candidate-list JSON ({"values":[true,false,...]}) of flag variables.
// The engine's field lists cannot address the elements of a std::vector<bool>,
// so flag lists are read and written here instead.

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct VeskFlagList {
  static std::string Write(const std::vector<bool>& values);
  // False, with `values` unchanged, when the text is no JSON object; a
  // "values" member that is no array of flags leaves `values` unchanged too.
  static bool Read(std::string_view json, std::vector<bool>& values);
};

}  // namespace vesk
