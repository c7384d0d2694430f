#pragma once
// Recorded input sequences on disk: one RecordObject as designer JSON in
// its field form, {"class": "RecordObject", "levelName", "dateTime",
// "data": [{"time", "touchDown", "touchDeltaPosition": {x, y},
// "position": {x, y, z}, "rotation": {x, y, z, w}, "velocity": {x, y, z}}]},
// one frame per line.
//
// The files are outside input: Read checks the whole shape (every member
// present and of its type, finite numbers, no negative time) before it
// makes anything, and answers a reason instead of a partly read sequence.
//
// Thread: main thread only (the asset belongs to the current engine context).

#include <filesystem>
#include <string>
#include <string_view>

namespace vesk {
class RecordObject;
}

namespace app {

class RecordFile {
 public:
  // A new RecordObject asset of the current context, named after the file;
  // null with `error` set when the file is missing, unreadable or malformed.
  static vesk::RecordObject* Read(const std::filesystem::path& path, std::string& error);
  // The same from the file's text; `error` then says what is wrong with it
  // ("is not JSON", "frame 3 has no true/false 'touchDown'", ...).
  static vesk::RecordObject* FromText(std::string_view text, const std::string& name, std::string& error);
  // Replaces `path` atomically (the old file stays when any step fails);
  // false with `error` set on failure. The folder must exist.
  static bool Write(const std::filesystem::path& path, const vesk::RecordObject& record, std::string& error);
};

}  // namespace app
