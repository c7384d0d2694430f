#pragma once
// Metadata attached to a declared field for the tools that present fields
// (the designers' editors): a field may carry any number of markers, each a
// type derived from FieldMarker. Markers change nothing at run time: copies,
// loading and reference redirection ignore them.
//
//   f.Add("winner", &GameData::winner).Mark(ReadOnlyAttribute{});
//   if (field.Marker<ReadOnlyAttribute>() != nullptr) ... // shown, not editable

namespace engine {

class FieldMarker {
 public:
  virtual ~FieldMarker() = default;
};

}  // namespace engine
