/*
 * Animates a label by cutting a varying number of characters off its end, in a routine started on
 * enable.
 */
#include "ui/UILoadingText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineWaits.h"
#include "engine/ui/TextGraphic.h"

namespace vesk {

void UILoadingText::OnEnable() {
  auto* label = GetComponent<engine::TextGraphic>();
  if (label == nullptr) return;
  if (startString.empty()) {
    // Kept from the first enable on, because a later one could read a label cut short in
    // mid-cycle.
    startString = label->GetText();
  } else {
    label->SetText(startString);
  }
  StartRoutine(Animate());
}

engine::Routine UILoadingText::Animate() {
  co_await engine::WaitForNextFrame{};
  auto* label = GetComponent<engine::TextGraphic>();
  if (label == nullptr || count < 1) co_return;
  const std::string full = label->GetText();
  // With count 3 and "Loading..." the steps 2, 1, 0 show one, two and three dots, then wrap to 2.
  int step = count - 1;
  while (true) {
    // Guarded: a text shorter than count-1 would otherwise cut below nothing.
    const std::size_t cut = std::min<std::size_t>(static_cast<std::size_t>(step), full.size());
    label->SetText(full.substr(0, full.size() - cut));
    --step;
    if (step < 0) step = count - 1;
    co_await engine::WaitForSeconds{kStepSeconds};
  }
}

}  // namespace vesk
