#pragma once
// The text form of a design variable's value in a tuning profile. The value
// concerned is the runtime value while the application runs and the
// designer default otherwise. Forms: an enumeration member by name; "True" /
// "False"; integers in decimal; floats as the shortest text that reads back
// as the same float; texts as they are; anything else (vectors, scene
// references, layer masks, object references) as the engine's JSON of the
// value ({"x":..,"y":..,"z":..} for a vector).
//
// Numbers are written and read in the invariant culture: a profile is
// designer data and settings that outlive a change of the device's
// language, and "1,5" written in one culture reads back as 15 in another.
//
// Thread: main thread only.

#include <optional>
#include <string>
#include <string_view>

namespace vesk {

class VeskDataAsset;

class TweakValueText {
 public:
  TweakValueText() = delete;

  // The value as text; nullopt when the value is missing (an object
  // reference to nothing) or the variable's kind has no text form.
  static std::optional<std::string> Read(const VeskDataAsset& variable);
  // Converts and writes the value field without notifying (enumerations are
  // assigned through SetValue, which notifies while the game runs). False,
  // the variable unchanged, when the text does not convert.
  static bool Write(VeskDataAsset& variable, std::string_view text);
  // The variable's own change notification: callbacks, then persistence.
  static void Notify(VeskDataAsset& variable);
};

}  // namespace vesk
