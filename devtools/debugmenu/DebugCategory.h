#pragma once
// A collapsible group header of the debug menu's editors: a title, a
// separator drawn under an open group, and the editor objects it shows and
// hides. A header whose next sibling is another header has nothing below
// it and draws no separator.
//
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/VeskBehavior.h"

namespace engine {
class RectTransform;
class TextLabel;
}  // namespace engine

namespace vesk {

class DebugCategory : public VeskBehavior {
 public:
  engine::Handle<engine::TextLabel> title;
  engine::Handle<engine::GameObject> separator;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Titles the group, shows or hides it, and puts the separator last among
  // its siblings.
  void Setup(const std::string& name, bool hidden);
  void SetVisibility(bool hidden);
  // Bound to the header's button.
  void ToggleVisibility() { SetVisibility(!_hidden); }
  // Registers an editor object once; a missing one is ignored.
  void AddSubmitBehavior(engine::GameObject* object);

  bool IsHidden() const { return _hidden; }
  bool IsSeparatorEnabled() const { return _separatorEnabled; }
  const std::vector<engine::Handle<engine::GameObject>>& SubmitBehaviors() const { return _submitBehaviors; }

 protected:
  void OnEnable() override;

 private:
  void RebuildMenuLayouts();

  bool _hidden = true;
  std::vector<engine::Handle<engine::GameObject>> _submitBehaviors;
  engine::Handle<engine::RectTransform> _debugMenuRect;
  bool _separatorEnabled = true;
};

}  // namespace vesk
