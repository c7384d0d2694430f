/*
 * Ties a row of circles to one contestant's platform: Update finds it and subscribes once, then
 * each score event refreshes the row.
 */
#include "ui/UIScore.h"

#include "engine/ui/TextLabel.h"
#include "game/DivingPlatform.h"
#include "game/GameInstance.h"
#include "ui/PlatformLookup.h"
#include "ui/UIProgressionCircle.h"

namespace vesk {

void UIScore::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("usernameTextMesh", &UIScore::usernameTextMesh);
  f.Add("playerIndex", &UIScore::playerIndex);
  f.Add("circles", &UIScore::circles);
}

void UIScore::Update() {
  if (platform.Exists()) return;
  DivingPlatform* found = PlatformLookup::Find(gameInstance().get(), playerIndex);
  if (found == nullptr) return;
  platform = found;
  found->onScoreChange.Add([this] { OnScoreChange(); }, this);
  // Runs after the platform is stored, because ResetRow reads the username through it.
  ResetRow();
}

void UIScore::ResetRow() {
  const DivingPlatform* held = platform.Get();
  if (engine::TextLabel* label = usernameTextMesh.Get(); label != nullptr && held != nullptr) {
    label->SetText(held->username);
  }
  for (const engine::Handle<UIProgressionCircle>& circle : circles) {
    if (UIProgressionCircle* c = circle.Get()) c->SetState(false);
  }
}

void UIScore::OnScoreChange() {
  const DivingPlatform* held = platform.Get();
  if (held == nullptr) return;
  for (std::size_t i = 0; i < circles.size(); ++i) {
    // With a score of 2 and three circles, 0 and 1 are on and 2 is off; a score beyond the row
    // lights all of it. SetState ignores unchanged circles, so only newly won ones bump.
    if (UIProgressionCircle* c = circles[i].Get()) c->SetState(static_cast<int>(i) < held->score);
  }
}

}  // namespace vesk
