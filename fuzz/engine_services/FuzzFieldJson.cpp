// Reads arbitrary texts as designer data over a record with every field kind:
// bad JSON or members of the wrong type must leave the record usable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/services/FieldJson.h"

namespace {

enum class Mode { Off, On, Auto };

// Used both as a single member and as a list element of Record, so the input can reach an object
// inside an object and objects inside an array.
struct Inner {
  int count = 0;
  std::string label;
  static void DeclareFields(engine::FieldListBuilder& f) {
    f.Add("count", &Inner::count);
    f.Add("label", &Inner::label);
  }
};

struct Record {
  bool flag = false;
  int number = 0;
  float ratio = 0;
  double precise = 0;
  std::string text;
  engine::Vector3 position;
  engine::Color tint;
  Mode mode = Mode::Off;
  Inner inner;
  std::vector<int> numbers;
  std::vector<Inner> inners;
  // Lists every member of Record: a new member needs its line here as well, or the declared fields
  // no longer cover it.
  static void DeclareFields(engine::FieldListBuilder& f) {
    f.Add("flag", &Record::flag);
    f.Add("number", &Record::number);
    f.Add("ratio", &Record::ratio);
    f.Add("precise", &Record::precise);
    f.Add("text", &Record::text);
    f.Add("position", &Record::position);
    f.Add("tint", &Record::tint);
    f.Add("mode", &Record::mode);
    f.Add("inner", &Record::inner);
    f.Add("numbers", &Record::numbers);
    f.Add("inners", &Record::inners);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Record record;
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  // Text that was accepted is written out and read into a fresh record, which takes the writer
  // through whatever odd values the input left behind. A refused text ends the run normally.
  if (engine::FieldJson::ReadOver(json, record)) {
    Record again;
    engine::FieldJson::ReadOver(engine::FieldJson::Write(record), again);
  }
  return 0;
}
