/*
 * Couples a text input field to one variable: a float, an integer, a string or one axis of a
 * vector. SetVeskVar binds once; BindVeskVar fills the one typed handle that fits, and ShownValue
 * and OnInputFieldChanged then choose their conversion by that handle. A change of the variable
 * reaches the field through OnVeskVarChanged, typing reaches the variable through
 * OnInputFieldChanged, and _storingInput keeps the second from triggering the first.
 */
#include "ui/InputFieldBehavior.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/services/Culture.h"
#include "engine/services/Services.h"
#include "engine/ui/InputField.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"
#include "variables/VeskString.h"
#include "variables/VeskVector2.h"
#include "variables/VeskVector3.h"

namespace vesk {

namespace {

const engine::Culture& DeviceCulture() { return engine::Services::Current().Culture().Current(); }

// What the player typed, commas taken as decimal points.
template <class N>
bool ReadTyped(const std::string& typed, N& number) {
  std::string text = typed;
  // Numbers are shown in the device's culture but read in the invariant one, so a shown "1,5" must
  // become "1.5" to be read back as the same number.
  std::replace(text.begin(), text.end(), ',', '.');
  return engine::Culture::Invariant().TryParse(text, number, engine::NumberStyles::Any);
}

}  // namespace

void InputFieldBehavior::DeclareFields(engine::FieldListBuilder& f) {
  SubmitBehavior::DeclareFields(f);
  f.Add("veskVar", &InputFieldBehavior::veskVar);
  f.Add("axis", &InputFieldBehavior::axis).Names({{"x", 0}, {"y", 1}, {"z", 2}});
  f.Add("_inputField", &InputFieldBehavior::_inputField);
}

engine::InputField* InputFieldBehavior::GetInputField() const { return _inputField.Get(); }

void InputFieldBehavior::Init() {
  SubmitBehavior::Init();
  if (!_inputField) _inputField = GetGameObject().GetComponentInChildren<engine::InputField>();
  if (veskVar && !_hasBinded) SetVeskVar(veskVar.Get());
}

void InputFieldBehavior::SetVeskVar(VeskDataAsset* variable) {
  // If veskVar was already set, Init binds that one, and the test below then ignores the variable
  // passed in.
  if (!_hasInit) Init();
  engine::InputField* field = _inputField.Get();
  if (variable == nullptr || field == nullptr || _hasBinded) return;
  veskVar = variable;
  BindVeskVar();
  field->onValueChanged.Add([this](const std::string& s) { OnInputFieldChanged(s); }, this);
  OnValueChanged.Invoke();
  _hasBinded = true;
}

void InputFieldBehavior::BindVeskVar() {
  VeskDataAsset* variable = veskVar.Get();
  if (variable == nullptr) return;
  // The starting value is read back from the field, so HasBeenModified is false right after
  // binding whatever form the field gave the text.
  const auto show = [this] {
    OnVeskVarChanged(ShownValue());
    if (engine::InputField* field = _inputField.Get()) _initialValue = field->GetText();
  };
  // Later changes of the variable refresh the field but leave _initialValue alone, so they can
  // count as a modification.
  const VeskCallback<> refresh(this, [this] { OnVeskVarChanged(ShownValue()); });
  if (auto* f = dynamic_cast<VeskFloat*>(variable)) {
    _veskFloat = f;
    f->BindListener(refresh);
  } else if (auto* i = dynamic_cast<VeskInt*>(variable)) {
    _veskInt = i;
    i->BindListener(refresh);
  } else if (auto* s = dynamic_cast<VeskString*>(variable)) {
    _veskString = s;
    s->BindListener(refresh);
  } else if (auto* v2 = dynamic_cast<VeskVector2*>(variable)) {
    if (axis == AxisField::z) return;  // a 2-vector has no z to edit
    _veskVector2 = v2;
    v2->BindListener(refresh);
  } else if (auto* v3 = dynamic_cast<VeskVector3*>(variable)) {
    _veskVector3 = v3;
    v3->BindListener(refresh);
  } else {
    // A variable of another type leaves the typed handles empty and the field's text untouched.
    return;
  }
  show();
}

std::string InputFieldBehavior::ShownValue() const {
  const engine::Culture& culture = DeviceCulture();
  if (_veskFloat) return culture.ToString(_veskFloat->value());
  if (_veskInt) return culture.ToString(static_cast<std::int32_t>(_veskInt->value()));
  if (_veskString) return _veskString->value();
  if (_veskVector2) {
    const engine::Vector2& v = _veskVector2->value();
    return culture.ToString(axis == AxisField::x ? v.x : v.y);
  }
  if (_veskVector3) {
    const engine::Vector3& v = _veskVector3->value();
    return culture.ToString(axis == AxisField::x ? v.x : axis == AxisField::y ? v.y : v.z);
  }
  return {};
}

void InputFieldBehavior::OnVeskVarChanged(const std::string& text) {
  engine::InputField* field = _inputField.Get();
  // While typed text is being stored, the variable's notice must not rewrite the field: typing
  // "1.0" on the way to "1.05" stores 1, and showing that as "1" would take away what was just
  // typed.
  if (field == nullptr || _storingInput) return;
  // Set without notice, since the field's own change event would store the text in the variable
  // again.
  if (text != field->GetText()) field->SetTextWithoutNotify(text);
}

void InputFieldBehavior::OnInputFieldChanged(const std::string& s) {
  _storingInput = true;
  if (VeskFloat* f = _veskFloat.Get()) {
    float number = 0.0f;
    // Text that does not parse, such as an empty field, leaves the variable at its last value;
    // OnValueChanged is raised at the end all the same.
    if (ReadTyped(s, number)) f->value(number);
  } else if (VeskInt* i = _veskInt.Get()) {
    std::int32_t number = 0;
    if (ReadTyped(s, number)) i->value(number);
  } else if (VeskString* text = _veskString.Get()) {
    text->value(s);
  } else if (VeskVector2* v2 = _veskVector2.Get()) {
    float number = 0.0f;
    if (axis != AxisField::z && ReadTyped(s, number)) {
      // Changes one component of a copy and assigns the whole vector, so the other axis keeps its
      // value and the variable's setter is used.
      engine::Vector2 v = v2->value();
      (axis == AxisField::x ? v.x : v.y) = number;
      v2->value(v);
    }
  } else if (VeskVector3* v3 = _veskVector3.Get()) {
    float number = 0.0f;
    if (ReadTyped(s, number)) {
      engine::Vector3 v = v3->value();
      (axis == AxisField::x ? v.x : axis == AxisField::y ? v.y : v.z) = number;
      v3->value(v);
    }
  }
  // Cleared before the notice, so a listener that changes the variable in response does update the
  // field.
  _storingInput = false;
  OnValueChanged.Invoke();
}

bool InputFieldBehavior::HasBeenModified() const {
  const engine::InputField* field = _inputField.Get();
  if (field == nullptr) return false;
  // Compares the text, not the number: "1.0" counts as modified when the field started with "1".
  return field->GetText() != _initialValue;
}

}  // namespace vesk
