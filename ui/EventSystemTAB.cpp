/*
 * Picks the next selectable for a Tab press by position on screen. Navigate gathers the candidates
 * around the current selection and sorts them by distance, then tries Right, Down and Top until
 * one selects something. The three steps share _selectables and depend on its order, and Right
 * also prunes it for the other two.
 */
#include "ui/EventSystemTAB.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace vesk {

void EventSystemTAB::Update() {
  if (!engine::Application::Current().IsEditor()) return;
  if (!engine::Input::GetKeyDown(engine::KeyCode::Tab)) return;
  Navigate();
}

bool EventSystemTAB::Navigate() {
  // The list holds raw pointers, so those of an earlier press are dropped before anything else.
  _selectables.clear();
  _eventSystem = engine::EventSystem::Current();
  if (!_eventSystem) return false;
  engine::GameObject* selected = _eventSystem->CurrentSelectedGameObject();
  _currentSelected = selected;
  if (selected == nullptr) return false;
  _currentSelectable = selected->GetComponent<engine::Selectable>();

  const auto* canvas = selected->GetComponentInParent<engine::Canvas>();
  // Without a canvas above it, the search covers just the selected object and its children.
  const engine::GameObject& root = canvas != nullptr ? canvas->GetGameObject() : *selected;
  _selectables = root.GetComponentsInChildren<engine::Selectable>();
  const engine::Vector3 origin = selected->GetTransform().Position();
  // Right takes its first match and Down its first lower candidate, so both rely on nearest first.
  // The selected object stays in the list at distance 0; ties keep the order in which they were
  // gathered.
  std::stable_sort(_selectables.begin(), _selectables.end(), [&](engine::Selectable* a, engine::Selectable* b) {
    return engine::Vector3::Distance(a->GetTransform().Position(), origin) <
           engine::Vector3::Distance(b->GetTransform().Position(), origin);
  });
  if (_selectables.empty()) return false;
  // Right has to run first, since it removes the selectables without navigation.
  return Right() || Down() || Top();
}

bool EventSystemTAB::Right() {
  // Dropping the unnavigable ones here also keeps them from the later steps.
  std::erase_if(_selectables,
                [](engine::Selectable* s) { return s->navigation == engine::NavigationMode::None; });
  const engine::Vector3 origin = _currentSelected->GetTransform().Position();
  for (engine::Selectable* candidate : _selectables) {
    if (candidate == _currentSelectable.Get()) continue;
    // With a unit vector the dot product is the cosine of the angle to the right. An offset of
    // (100, 40) gives about 0.93 and passes; (100, 50) gives about 0.89 and does not.
    const engine::Vector3 direction = (candidate->GetTransform().Position() - origin).normalized();
    if (engine::Vector3::Dot(direction, engine::Vector3::right) > kRightDot) {
      Select(candidate);
      return true;
    }
  }
  return false;
}

bool EventSystemTAB::Down() {
  const float y = _currentSelected->GetTransform().Position().y;
  std::vector<engine::Selectable*> below = _selectables;
  std::erase_if(below, [y](engine::Selectable* s) { return s->GetTransform().Position().y >= y; });
  if (below.empty()) return false;
  // The nearest lower candidate fixes the row, and the loop then takes the smallest x at exactly
  // that y. From y 300, with the nearest at (50, 260) and another at (-20, 260), the one at x -20
  // is chosen.
  const float rowY = below.front()->GetTransform().Position().y;
  engine::Selectable* leftmost = nullptr;
  for (engine::Selectable* candidate : _selectables) {
    const engine::Vector3 position = candidate->GetTransform().Position();
    if (position.y != rowY) continue;
    if (leftmost == nullptr || position.x < leftmost->GetTransform().Position().x) leftmost = candidate;
  }
  Select(leftmost);
  return leftmost != nullptr;
}

bool EventSystemTAB::Top() {
  engine::Selectable* top = nullptr;
  for (engine::Selectable* candidate : _selectables) {
    // The strict comparison leaves a tie to the nearer one. The selected object takes part too, so
    // it is selected again when it is itself the topmost.
    if (top == nullptr || candidate->GetTransform().Position().y > top->GetTransform().Position().y) top = candidate;
  }
  Select(top);
  return top != nullptr;
}

void EventSystemTAB::Select(engine::Selectable* selectable) {
  if (selectable == nullptr || !_eventSystem) return;
  _eventSystem->SetSelectedGameObject(&selectable->GetGameObject());
}

}  // namespace vesk
