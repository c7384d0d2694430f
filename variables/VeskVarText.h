#pragma once
// Shows a variable's value in the UI label on the same scene object, as
// prefix + value text + suffix, and rewrites it on every change.
//
// Value texts: floats and integers in the current culture with `format`
// (empty: the default text); vectors with `axis` all as the engine's vector
// text, its components in the invariant culture with `format` (one decimal
// when `format` is empty); with `axis` x, y or z that component as a float
// in the current culture with `format` (a 2-vector has no z: the label is
// left as it is); any other asset the text it notifies (enumeration member
// name, "True"/"False", the text itself).
//
// Binding happens once, when the object wakes, to the asset set then. The
// typed bindings name this component as their target; the text handler is
// removed when the component is removed. Without a label or a variable the
// component is inert and logs nothing.
//
// Thread: main thread only.

#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/VeskBehavior.h"
#include "variables/AxisField.h"
#include "variables/VeskDataAsset.h"
#include "variables/VeskSignal.h"

namespace engine {
class TextLabel;
}

namespace vesk {

class VeskVarText : public VeskBehavior {
 public:
  engine::Handle<VeskDataAsset> veskVar;
  AxisField axis = AxisField::all;
  std::string prefix;
  std::string suffix;
  // A number format of the culture's ToString ("F2", "0.#", ...).
  std::string format;

  static void DeclareFields(engine::FieldListBuilder& f);

  // veskVar is a VeskVector2 or a VeskVector3.
  bool _isVector() const;

  // The label texts for each kind of value; a no-op without a label.
  void Show(float value);
  void Show(std::int32_t value);
  void Show(const engine::Vector2& value);
  void Show(const engine::Vector3& value);
  void ShowText(const std::string& text);

 protected:
  void Wake() override;
  void OnRemoved() override;

 private:
  void SetLabel(const std::string& valueText);

  engine::Handle<engine::TextLabel> _text;
  engine::Handle<VeskDataAsset> _textSource;
  VeskSignal<const std::string&>::Token _textToken = 0;
};

}  // namespace vesk
