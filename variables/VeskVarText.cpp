/*
 * Wake finds the label and subscribes to the variable, by typed callback for numbers and vectors
 * and by text notification for other assets, and writes the current value at once either way. The
 * Show overloads turn a value into text, and every path that changes the label ends in SetLabel.
 */
#include "variables/VeskVarText.h"

#include "engine/core/GameObject.h"
#include "engine/services/Culture.h"
#include "engine/services/Services.h"
#include "engine/ui/TextLabel.h"
#include "framework/VeskUtilities.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"
#include "variables/VeskVector2.h"
#include "variables/VeskVector3.h"

namespace vesk {

namespace {

const engine::Culture& CurrentCulture() { return engine::Services::Current().Culture().Current(); }

// Binds a typed handler on `variable` that shows the value, and shows the
// current value now.
template <class V>
bool BindShown(VeskDataAsset* asset, VeskVarText& text) {
  auto* variable = dynamic_cast<V*>(asset);
  if (variable == nullptr) return false;
  // The value type of V selects the Show overload. The lambda refers to the component, so &text is
  // given as target to bound its lifetime.
  variable->BindListener(typename V::CallbackT(&text, [&text](typename V::ValueType value) { text.Show(value); }));
  text.Show(variable->value());
  return true;
}

}  // namespace

void VeskVarText::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("veskVar", &VeskVarText::veskVar);
  f.Add("axis", &VeskVarText::axis).Names({{"all", 0}, {"x", 1}, {"y", 2}, {"z", 3}});
  f.Add("prefix", &VeskVarText::prefix);
  f.Add("suffix", &VeskVarText::suffix);
  f.Add("format", &VeskVarText::format);
}

bool VeskVarText::_isVector() const {
  const VeskDataAsset* asset = veskVar.Get();
  // A dynamic_cast of a null pointer yields null, so an empty veskVar gives false without its own
  // check.
  return dynamic_cast<const VeskVector2*>(asset) != nullptr || dynamic_cast<const VeskVector3*>(asset) != nullptr;
}

void VeskVarText::Wake() {
  _text = GetGameObject().GetComponent<engine::TextLabel>();
  VeskDataAsset* asset = veskVar.Get();
  // Tested before binding, so a component without a label subscribes to nothing.
  if (_text.Get() == nullptr || asset == nullptr) return;
  // Typed bindings come first because the text path below ignores format and axis.
  if (BindShown<VeskFloat>(asset, *this) || BindShown<VeskInt>(asset, *this) ||
      BindShown<VeskVector2>(asset, *this) || BindShown<VeskVector3>(asset, *this)) {
    return;
  }
  // OnRemoved must take the token back to this same asset, even if veskVar has changed since.
  _textSource = asset;
  _textToken = asset->OnStringValueChanged.Add([this](const std::string& text) { ShowText(text); }, this);
  ShowText(asset->GetStringValue());
}

void VeskVarText::OnRemoved() {
  if (VeskDataAsset* source = _textSource.Get()) source->OnStringValueChanged.Remove(_textToken);
  _textToken = 0;
}

// The culture is looked up on each call, so a switch shows at the next update. With format "F2",
// 3.5 becomes "3.50" under a point culture and "3,50" under a comma one.
void VeskVarText::Show(float value) { SetLabel(CurrentCulture().ToString(value, format)); }

void VeskVarText::Show(std::int32_t value) { SetLabel(CurrentCulture().ToString(value, format)); }

void VeskVarText::Show(const engine::Vector2& value) {
  switch (axis) {
    case AxisField::all: SetLabel(VeskUtilities::ToStringInvariant(value, format)); break;
    // A single component goes through the float overload, and so uses the current culture, unlike
    // the whole vector above.
    case AxisField::x: Show(value.x); break;
    case AxisField::y: Show(value.y); break;
    case AxisField::z: break;  // a 2-vector has no z: the label stays
  }
}

void VeskVarText::Show(const engine::Vector3& value) {
  switch (axis) {
    case AxisField::all: SetLabel(VeskUtilities::ToStringInvariant(value, format)); break;
    case AxisField::x: Show(value.x); break;
    case AxisField::y: Show(value.y); break;
    case AxisField::z: Show(value.z); break;
  }
}

void VeskVarText::ShowText(const std::string& text) { SetLabel(text); }

void VeskVarText::SetLabel(const std::string& valueText) {
  // Resolves the handle on every write, so a missing label makes this a no-op.
  if (engine::TextLabel* label = _text.Get()) label->SetText(prefix + valueText + suffix);
}

}  // namespace vesk
