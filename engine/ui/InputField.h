#pragma once
// An editable single-line text. Selecting it (a press, or Select) focuses
// it; while focused, the characters typed in each frame are appended (up to
// `characterLimit` characters when above 0; line breaks are dropped),
// Backspace removes the last character, Return ends the edit. Ending an edit
// (Return, or the selection leaving) calls `onEndEdit` and unfocuses. Every
// change made through SetText or typing calls `onValueChanged` when the text
// changed; SetTextWithoutNotify changes it silently. The text component, when
// set, shows the text. Characters are UTF-8 code points.
//
// Thread: main thread only.

#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

class InputField final : public Selectable {
 public:
  Handle<TextGraphic> textComponent;
  int characterLimit = 0;
  CallbackList<std::string> onValueChanged;
  CallbackList<std::string> onEndEdit;

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

  bool IsFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnSelect() override { ActivateInputField(); }
  void OnDeselect() override { DeactivateInputField(); }

  static void DeclareFields(FieldListBuilder& f);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);

  std::string _text;
  bool _focused = false;
};

}  // namespace engine
