/*
 * Converts flag lists to and from JSON one element at a time, replacing the caller's list only
 * once every element has proved to be a boolean.
 */
#include "variables/VeskFlagList.h"

#include <nlohmann/json.hpp>

namespace vesk {

std::string VeskFlagList::Write(const std::vector<bool>& values) {
  nlohmann::json json = nlohmann::json::object();
  json["values"] = nlohmann::json::array();
  for (const bool value : values) json["values"].push_back(value);
  return json.dump();
}

bool VeskFlagList::Read(std::string_view json, std::vector<bool>& values) {
  // The last argument turns exceptions off: a syntax error gives a discarded value instead.
  const nlohmann::json parsed = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return false;
  const auto member = parsed.find("values");
  if (member == parsed.end() || !member->is_array()) return true;
  // Collected aside, so that [true,1] does not leave `values` half replaced.
  std::vector<bool> read;
  for (const auto& element : *member) {
    if (!element.is_boolean()) return true;
    read.push_back(element.get<bool>());
  }
  values = std::move(read);
  return true;
}

}  // namespace vesk
