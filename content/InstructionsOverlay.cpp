/*
 * Builds a transparent overlay from a plate, one shared label and a hand marker per row of a hint
 * table, then hands them to a UIInstructions component. The component gets the label and canvas
 * group once, and one entry per hint that joins id, hand and text. The level-end listener does not
 * touch the overlay: it resets the instructions variable in the game data.
 */
#include "content/InstructionsOverlay.h"

#include <string>

#include "content/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/GameData.h"
#include "ui/UIInstructions.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"

namespace content {

namespace {

using engine::Vector2;
using namespace screenkit;
using Id = vesk::UIInstructions::Instructions;

constexpr engine::Color kPlate(0.02f, 0.06f, 0.14f, 0.7f);
constexpr engine::Color kHand(1.0f, 0.92f, 0.8f);
// The fingertip's side; a press shows it smaller and lower, on the glass.
constexpr float kFingertip = 110.0f;

struct Hint {
  Id id;
  const char* name;
  const char* text;
  bool pressed;
};

constexpr Hint kHints[] = {
    {Id::HoldToAim, "Hold To Aim Hand", InstructionsOverlay::kHoldToAim, true},
    {Id::ReleaseToJump, "Release To Jump Hand", InstructionsOverlay::kReleaseToJump, false},
    {Id::HoldToFlip, "Hold To Flip Hand", InstructionsOverlay::kHoldToFlip, true},
};

}  // namespace

vesk::UIInstructions& InstructionsOverlay::Build(engine::Transform& canvas) {
  engine::GameObject* overlay = Child(kName, canvas);
  Place(*overlay, Vector2(0.5f, 0.25f), Vector2(0.5f, 0.25f), Vector2(900.0f, 420.0f));
  auto* group = overlay->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.0f);
  group->interactable = false;
  // The group takes no raycasts, so a hint does not catch the very hold it asks for.
  group->blocksRaycasts = false;
  Stretch(Panel("Instructions Plate", overlay->GetTransform(), kPlate).GetGameObject());
  engine::TextLabel& label = Label(kLabelName, overlay->GetTransform(), "", 80.0f, kTitle);
  // The label takes the lower 45% of the overlay, 189 of its 420 units, and is 60 units narrower
  // than it.
  Place(label.GetGameObject(), Vector2(0.0f, 0.0f), Vector2(1.0f, 0.45f), Vector2(-60.0f, 0.0f));

  auto* instructions = overlay->AddComponent<vesk::UIInstructions>();
  instructions->textMesh = &label;
  instructions->canvasGroup = group;
  for (const Hint& hint : kHints) {
    engine::Image& hand = Panel(hint.name, overlay->GetTransform(), kHand);
    // A pressed hand is 110 * 0.8 = 88 units wide. Its centre lies at 0.7 * 420 - 20 = 274, so its
    // lower edge, at 230, stays clear of the label's top at 189.
    const float side = hint.pressed ? kFingertip * 0.8f : kFingertip;
    Place(hand.GetGameObject(), Vector2(0.5f, 0.7f), Vector2(0.5f, 0.7f), Vector2(side, side),
          Vector2(0.0f, hint.pressed ? -20.0f : 20.0f));
    hand.GetGameObject().SetActive(false);
    vesk::UIInstructions::InstructionData entry;
    entry.id = hint.id;
    entry.hand = &hand.GetGameObject();
    entry.textKey = hint.text;
    instructions->instructions.push_back(entry);
  }

  // A hint that shows when the level ends (the rival scored its last point
  // while the player was being taught) goes with the level: it would show
  // again over the next level, which has no tutorial to clear it.
  vesk::GameData* data = Data();
  if (data != nullptr && data->onLevelEnd.Exists() && data->instructions.Exists()) {
    // The callback captures nothing and fetches the game data again when the event fires, so it
    // does not depend on the pointer read at build time.
    data->onLevelEnd->BindListener(vesk::VeskEvent::Callback(instructions, [] {
      vesk::GameData* current = Data();
      // -1 stands for no hint, and is written only when a hint is set.
      if (current != nullptr && current->instructions.Exists() && current->instructions->value() != -1) {
        current->instructions->value(-1);
      }
    }));
  }
  return *instructions;
}

}  // namespace content
