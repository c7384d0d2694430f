/*
 * Keeps the edited string and sends each change to it through Set, which limits, stores and shows
 * the text before notifying. While focused, Update builds the frame's edit on a copy and hands it
 * over only when it differs. The focus flag gates both typing and the end-of-edit callback.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
int CodePoints(const std::string& text) {
  int count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
  }
  return count;
}

// `text` cut to at most `limit` code points (limit <= 0: no limit).
std::string Limited(std::string text, int limit) {
  if (limit <= 0) return text;
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Cuts at the first byte of the code point past the limit, so no sequence is split: a
    // one-byte, a two-byte and a one-byte letter with limit 2 keep 3 bytes.
    if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u && ++count > limit) {
      text.resize(i);
      break;
    }
  }
  return text;
}

void RemoveLastCodePoint(std::string& text) {
  while (!text.empty()) {
    const unsigned char last = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((last & 0xC0u) != 0x80u) break;
  }
}

}  // namespace

void InputField::DeclareFields(FieldListBuilder& f) {
  Selectable::DeclareFields(f);
  f.Add("text", &InputField::_text);
  f.Add("textComponent", &InputField::textComponent);
  f.Add("characterLimit", &InputField::characterLimit);
}

void InputField::Set(std::string text, bool notify) {
  text = Limited(std::move(text), characterLimit);
  // Compared after limiting, so input that is cut back to the current text notifies nobody.
  const bool changed = text != _text;
  _text = std::move(text);
  if (TextGraphic* shown = textComponent.Get()) shown->SetText(_text);
  if (changed && notify) onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  _focused = true;
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  // Cleared before the callback, so a nested or later call returns early and one edit ends once.
  _focused = false;
  onEndEdit.Invoke(_text);
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!_focused) return;
  std::string edited = _text;
  for (const char c : Input::InputString()) {
    if (c == '\n' || c == '\r') continue;
    edited.push_back(c);
  }
  // Runs after the appends, so a character typed in the same frame is the one removed.
  if (Input::GetKeyDown(KeyCode::Backspace)) RemoveLastCodePoint(edited);
  if (characterLimit > 0 && CodePoints(edited) > characterLimit) edited = Limited(std::move(edited), characterLimit);
  if (edited != _text) SetText(std::move(edited));
  if (Input::GetKeyDown(KeyCode::Return)) {
    EventSystem* system = EventSystem::Current();
    if (system && system->CurrentSelectedGameObject() == &GetGameObject() && !system->AlreadySelecting()) {
      system->SetSelectedGameObject(nullptr);
    }
    DeactivateInputField();
  }
}

}  // namespace engine
