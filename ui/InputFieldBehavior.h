#pragma once
// A text field bound to a VeskFloat, VeskInt, VeskString, or one component
// (`axis`) of a VeskVector2 or VeskVector3. Numbers are shown in the
// device's culture and read from what the player types with commas taken
// as decimal points in the invariant culture, so "1,5" and "1.5" store the
// same number. Text that does not read as a number leaves the variable.
//
// While the player's own input is being stored, the variable's change
// notice does not rewrite the field: otherwise a half-typed number ("1.",
// "0,0") would be replaced by its shown form under the player's fingers.
// Changes made elsewhere are shown as usual.
//
// Thread: main thread only.

#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "ui/AxisField.h"
#include "ui/SubmitBehavior.h"

namespace engine {
class InputField;
}

namespace vesk {

class VeskDataAsset;
class VeskFloat;
class VeskInt;
class VeskString;
class VeskVector2;
class VeskVector3;

class InputFieldBehavior : public SubmitBehavior {
 public:
  engine::Handle<VeskDataAsset> veskVar;
  AxisField axis = AxisField::x;

  static void DeclareFields(engine::FieldListBuilder& f);

  void Init() override;
  // Binds the field once to a variable.
  virtual void SetVeskVar(VeskDataAsset* variable);
  // Keeps the variable under its class, follows its changes and shows it.
  virtual void BindVeskVar();
  // Shows `text` unless the field shows it already; silent.
  virtual void OnVeskVarChanged(const std::string& text);
  // The player typed `s`.
  virtual void OnInputFieldChanged(const std::string& s);
  bool HasBeenModified() const override;

  engine::InputField* GetInputField() const;

 private:
  bool _isVector() const { return _veskVector2 || _veskVector3; }
  // The bound value as the field shows it.
  std::string ShownValue() const;

  engine::Handle<engine::InputField> _inputField;
  engine::Handle<VeskFloat> _veskFloat;
  engine::Handle<VeskInt> _veskInt;
  engine::Handle<VeskString> _veskString;
  engine::Handle<VeskVector2> _veskVector2;
  engine::Handle<VeskVector3> _veskVector3;
  std::string _initialValue;
  bool _storingInput = false;
};

}  // namespace vesk
