/*
 * Looks up the image afresh on each call and sets the icon from the game data, or no sprite when
 * there is none.
 */
#include "ui/GetIconSprite.h"

#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "game/GameData.h"

namespace vesk {

void GetIconSprite::Wake() {
  VeskBehavior::Wake();
  Apply();
}

void GetIconSprite::OnValidate() {
  VeskBehavior::OnValidate();
  Apply();
}

void GetIconSprite::Apply() {
  _image = GetComponent<engine::Image>();
  engine::Image* image = _image.Get();
  if (image == nullptr) return;
  // Undoes the disabling below from an earlier call, so an icon that has since become available is
  // shown.
  image->SetEnabled(true);
  const GameData* data = gameData();
  image->SetSprite(data != nullptr ? data->icon.Get() : nullptr);
  if (engine::Application::Current().IsPlaying() && image->GetSprite() == nullptr) image->SetEnabled(false);
}

}  // namespace vesk
