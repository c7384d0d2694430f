#pragma once
// The tutorial hint overlay: follows the game data's `instructions`
// variable (-1 none, else an Instructions id), showing the hint's hand and
// text with a 0.5 s fade on unscaled time. The overlay's object is inactive
// whenever no hint shows; it stays bound to the variable meanwhile.
//
// An id without an entry in `instructions` is a data fault: it logs a
// warning and shows no hand or text (the overlay still fades in, and the
// next -1 fades it out).
//
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "framework/VeskBehavior.h"

namespace engine {
class CanvasGroup;
class GameObject;
class TextLabel;
}  // namespace engine

namespace vesk {

class UIInstructions : public VeskBehavior {
 public:
  enum class Instructions : int { HoldToAim = 0, ReleaseToJump = 1, HoldToFlip = 2 };

  struct InstructionData {
    Instructions id = Instructions::HoldToAim;
    // The animated hand of the hint.
    engine::Handle<engine::GameObject> hand;
    // The hint shown on the label.
    std::string textKey;

    static void DeclareFields(engine::FieldListBuilder& f);
  };

  static constexpr const char* kMissingInstructionText = "No instruction data for the id ";

  bool visible = false;
  engine::Handle<engine::TextLabel> textMesh;
  engine::Handle<engine::CanvasGroup> canvasGroup;
  std::vector<InstructionData> instructions;

  static void DeclareFields(engine::FieldListBuilder& f);

  // The entry shown, or null.
  const InstructionData* Instruction() const;
  void OnInstructionsChanged();

 protected:
  void Wake() override;

 private:
  void FadeIn();
  void FadeOut();

  // Index of the entry shown in `instructions`, -1 for none.
  int _instructionIndex = -1;
};

}  // namespace vesk
