/*
 * Checks and reads remote values in two layers: the outer object of texts, then optionally the
 * JSON inside each text. Parse covers the first, Validate runs Parse and applies IsCandidateList
 * to its result. Both build a local map and move it out last, so a failure at any member leaves
 * the caller's map alone.
 */
#include "variables/RemoteValuesFile.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace vesk {

namespace {

using Json = nlohmann::json;

bool ParseJson(std::string_view text, Json& json) {
  // With exceptions off, malformed input yields a discarded value instead of a throw.
  json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  return !json.is_discarded();
}

}  // namespace

bool RemoteValuesFile::Parse(std::string_view text, Map& values, std::string& error) {
  if (text.size() > kMaxBytes) {
    error = "the remote values are longer than " + std::to_string(kMaxBytes) + " bytes";
    return false;
  }
  Json json;
  if (!ParseJson(text, json)) {
    error = "the remote values are not JSON";
    return false;
  }
  if (!json.is_object()) {
    error = "the remote values are not a JSON object";
    return false;
  }
  Map parsed;
  for (auto& [name, entry] : json.items()) {
    if (!entry.is_string()) {
      error = "the remote values of " + name + " are not a text";
      return false;
    }
    parsed.insert_or_assign(name, entry.get<std::string>());
  }
  values = std::move(parsed);
  return true;
}

bool RemoteValuesFile::Validate(std::string_view text, Map& values, std::string& error) {
  Map parsed;
  if (!Parse(text, parsed, error)) return false;
  for (const auto& [name, entry] : parsed) {
    if (!IsCandidateList(entry)) {
      error = "the remote values of " + name + " are not a candidate list";
      return false;
    }
  }
  values = std::move(parsed);
  return true;
}

bool RemoteValuesFile::IsCandidateList(std::string_view text) {
  if (text.size() > kMaxBytes) return false;
  Json json;
  if (!ParseJson(text, json) || !json.is_object()) return false;
  const auto values = json.find("values");
  // Only the presence of an array counts: {"values":[]} passes, while {"values":5} and {} fail.
  return values != json.end() && values->is_array();
}

}  // namespace vesk
