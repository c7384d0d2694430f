// invertedEase: turns the aim's ease curve (distance fraction over time
// fraction) into its inverse (time fraction over distance fraction), the
// designer data the aim reads its progress targets through.
//
//   invertedEase [ease.json]     (standard input without a file)
//
// Input and output: {"keys": [{"time": t, "value": v, "inTangent": i,
// "outTangent": o}, ...]}; tangents default to 0. Bad input is reported on
// standard error with exit code 1; nothing is written then.

#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/AimAbility.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Keyframe.h"

namespace {

// The largest key count read; far beyond any hand-made curve.
constexpr std::size_t kMaxKeys = 10000;

bool ReadNumber(const nlohmann::json& key, const char* name, bool required, float& out) {
  const auto found = key.find(name);
  if (found == key.end()) return !required;
  if (!found->is_number()) return false;
  out = found->get<float>();
  return std::isfinite(out);
}

bool ParseCurve(const std::string& text, engine::AnimationCurve& curve, std::string& error) {
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    error = "the input is not a JSON object";
    return false;
  }
  const auto keys = document.find("keys");
  if (keys == document.end() || !keys->is_array() || keys->empty()) {
    error = "\"keys\" must be a non-empty array";
    return false;
  }
  if (keys->size() > kMaxKeys) {
    error = "too many keys";
    return false;
  }
  std::vector<engine::Keyframe> frames;
  for (const nlohmann::json& key : *keys) {
    engine::Keyframe frame;
    if (!key.is_object() || !ReadNumber(key, "time", true, frame.time) ||
        !ReadNumber(key, "value", true, frame.value) || !ReadNumber(key, "inTangent", false, frame.inTangent) ||
        !ReadNumber(key, "outTangent", false, frame.outTangent)) {
      error = "every key needs a finite \"time\" and \"value\"";
      return false;
    }
    frames.push_back(frame);
  }
  curve.SetKeys(frames);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string text;
  if (argc > 1) {
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
      std::cerr << "invertedEase: cannot read " << argv[1] << "\n";
      return 1;
    }
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } else {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  engine::AnimationCurve ease;
  std::string error;
  if (!ParseCurve(text, ease, error)) {
    std::cerr << "invertedEase: " << error << "\n";
    return 1;
  }
  const engine::AnimationCurve inverted = vesk::AimAbility::BuildInvertedEase(ease);
  nlohmann::json keys = nlohmann::json::array();
  for (const engine::Keyframe& key : inverted.keys()) {
    keys.push_back({{"time", key.time}, {"value", key.value}, {"inTangent", key.inTangent},
                    {"outTangent", key.outTangent}});
  }
  std::cout << nlohmann::json{{"keys", keys}}.dump(2) << "\n";
  return 0;
}
