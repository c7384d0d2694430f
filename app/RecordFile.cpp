/*
 * Moves a recorded input sequence between a RecordObject and JSON text. Reading goes from Read()
 * through FromText() to CheckRecord() and CheckFrame(), and an asset is created only once the
 * parsed JSON has shown no problem. The inner steps return a problem as the tail of a sentence,
 * and the outer ones put the frame number or the quoted path in front. Write() takes the object's
 * field form, lays it out again by hand and passes the whole text to an atomic replace.
 */
#include "app/RecordFile.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "characters/RecordObject.h"
#include "engine/core/Object.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/FieldJson.h"

namespace app {

namespace {

constexpr const char* kClassName = "RecordObject";

// A number that stays finite as the float field it lands in.
bool IsFiniteNumber(const nlohmann::json& value) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  // The range is tested while the value is still a double: 1e39 is finite there but beyond the
  // largest float, about 3.4e38, and would not stay finite in the field.
  return std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max();
}

// `members` all present in `vector` as finite numbers.
bool IsVector(const nlohmann::json& vector, std::initializer_list<const char*> members) {
  if (!vector.is_object()) return false;
  for (const char* member : members) {
    const auto found = vector.find(member);
    if (found == vector.end() || !IsFiniteNumber(*found)) return false;
  }
  return true;
}

// Empty when `frame` is a well-formed recorded frame; else what is wrong
// with it. Times need not grow: they start again from 0 where the level was
// started again.
std::string CheckFrame(const nlohmann::json& frame) {
  if (!frame.is_object()) return "is not an object";
  const auto time = frame.find("time");
  if (time == frame.end() || !IsFiniteNumber(*time)) return "has no finite number 'time'";
  if (time->get<double>() < 0) return "has a negative 'time'";
  const auto down = frame.find("touchDown");
  if (down == frame.end() || !down->is_boolean()) return "has no true/false 'touchDown'";
  struct Vector {
    const char* name;
    std::initializer_list<const char*> members;
  };
  for (const Vector& vector : {Vector{"touchDeltaPosition", {"x", "y"}}, Vector{"position", {"x", "y", "z"}},
                               Vector{"rotation", {"x", "y", "z", "w"}}, Vector{"velocity", {"x", "y", "z"}}}) {
    const auto found = frame.find(vector.name);
    if (found == frame.end() || !IsVector(*found, vector.members)) {
      // Lists the expected members for the message, as in: has no 'position' of finite numbers x,
      // y, z.
      std::string shape;
      for (const char* member : vector.members) shape += std::string(shape.empty() ? "" : ", ") + member;
      return std::string("has no '") + vector.name + "' of finite numbers " + shape;
    }
  }
  return {};
}

// Empty when `json` is a whole recorded sequence; else what is wrong.
std::string CheckRecord(const nlohmann::json& json) {
  if (!json.is_object()) return "is not a JSON object";
  // The class member may be left out; it is refused only when it is present with another value.
  if (const auto found = json.find("class"); found != json.end() && *found != kClassName) {
    return std::string("is not a ") + kClassName;
  }
  for (const char* text : {"levelName", "dateTime"}) {
    const auto found = json.find(text);
    if (found == json.end() || !found->is_string()) return std::string("has no text '") + text + "'";
  }
  const auto data = json.find("data");
  if (data == json.end() || !data->is_array()) return "has no list of frames 'data'";
  if (data->empty()) return "has no frames in 'data'";
  // Stops at the first bad frame, counted from 0, so the message names one frame even when several
  // are wrong.
  for (std::size_t i = 0; i < data->size(); ++i) {
    const std::string problem = CheckFrame((*data)[i]);
    if (!problem.empty()) return "frame " + std::to_string(i) + " " + problem;
  }
  return {};
}

}  // namespace

vesk::RecordObject* RecordFile::Read(const std::filesystem::path& path, std::string& error) {
  std::error_code ignored;
  // The overload with an error code does not throw for a path that cannot be looked at; such a
  // path counts as not a file.
  if (!std::filesystem::is_regular_file(path, ignored)) {
    error = "'" + path.string() + "' is not a file that exists";
    return nullptr;
  }
  std::string text;
  if (!engine::AtomicFile::ReadAll(path, text)) {
    error = "'" + path.string() + "' cannot be read";
    return nullptr;
  }
  vesk::RecordObject* record = FromText(text, path.stem().string(), error);
  if (record == nullptr) error = "'" + path.string() + "' " + error;
  return record;
}

vesk::RecordObject* RecordFile::FromText(std::string_view text, const std::string& name, std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value, which the next line tests,
  // instead of a throw.
  const nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  error = json.is_discarded() ? "is not JSON" : CheckRecord(json);
  if (!error.empty()) return nullptr;
  auto* record = engine::Object::Create<vesk::RecordObject>(name);
  // The fields are read from the text a second time, over the new object. If that fails the object
  // is destroyed here, since the caller gets null and could not release it.
  if (!engine::FieldJson::ReadOver(text, *record)) {
    engine::Object::DestroyImmediate(record);
    error = "cannot be read as a recorded sequence";
    return nullptr;
  }
  return record;
}

bool RecordFile::Write(const std::filesystem::path& path, const vesk::RecordObject& record, std::string& error) {
  const nlohmann::ordered_json fields = nlohmann::ordered_json::parse(engine::FieldJson::Write(record), nullptr, false);
  // Field text that does not parse ends here too, because a discarded value is not an object.
  if (!fields.is_object() || !fields.contains("data")) {
    error = "'" + path.string() + "' cannot be written: the sequence has no field form";
    return false;
  }
  // Field order as declared, one frame per line: small enough to ship, and
  // a designer can still read the touches off it.
  std::string text = "{\n  \"class\": \"" + std::string(kClassName) + "\"";
  for (const auto& [name, value] : fields.items()) {
    // The frames are held back and written last, wherever they stand in the field order.
    if (name == "data") continue;
    // Dumping the name as a JSON string of its own adds the quotes and any escapes.
    text += ",\n  " + nlohmann::ordered_json(name).dump() + ": " + value.dump();
  }
  text += ",\n  \"data\": [";
  const nlohmann::ordered_json& frames = fields.at("data");
  for (std::size_t i = 0; i < frames.size(); ++i) text += std::string(i == 0 ? "\n" : ",\n") + "    " + frames[i].dump();
  text += frames.empty() ? "]\n}\n" : "\n  ]\n}\n";
  std::error_code ignored;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
  // If no absolute path can be formed, the path is used as given. Replace() leaves its reason in
  // error, and the line below puts the path in front of it.
  if (!engine::AtomicFile::Replace(absolute.empty() ? path : absolute, text, &error)) {
    error = "'" + path.string() + "' cannot be written: " + error;
    return false;
  }
  return true;
}

}  // namespace app
