#include "content/ProgressRow.h"

#include "content/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/GreyscaleEffect.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLabel.h"
#include "framework/VeskExtensions.h"
#include "game/GameData.h"
#include "game/LevelSquare.h"
#include "game/OverallProgression.h"
#include "variables/VeskInt.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
using namespace screenkit;

constexpr Color kSquare(0.85f, 0.88f, 0.94f);
constexpr Color kPassed(0.16f, 0.75f, 0.33f);
constexpr Color kTrack(0.02f, 0.06f, 0.14f, 0.55f);
constexpr Color kFill(0.16f, 0.75f, 0.33f, 0.9f);
constexpr Color kSquareText(0.05f, 0.11f, 0.22f);

// One level square as OverallProgression reads it: the greyscale effect on
// the square, its background, tick and gift as direct children found by
// name (inactive until marked), and its number label, the square's only
// text label.
engine::GameObject& SquareTemplate(engine::Transform& holder) {
  engine::GameObject* square = Child(ProgressRow::kTemplateName, holder);
  Place(*square, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(ProgressRow::kSquareSize, ProgressRow::kSquareSize));
  auto* face = square->AddComponent<engine::Image>();
  face->color = kSquare;
  face->raycastTarget = false;
  square->AddComponent<engine::GreyscaleEffect>();

  engine::Image& background = Panel(vesk::LevelSquare::kEnabledBackgroundName, square->GetTransform(), kPassed);
  Stretch(background.GetGameObject());
  background.GetGameObject().SetActive(false);

  engine::Image& tick = Panel(vesk::LevelSquare::kTickName, square->GetTransform(), kText);
  Place(tick.GetGameObject(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(34.0f, 34.0f));
  tick.GetGameObject().SetActive(false);

  engine::Image& gift = Panel(vesk::LevelSquare::kGiftName, square->GetTransform(), kTitle);
  Place(gift.GetGameObject(), Vector2::one, Vector2::one, Vector2(36.0f, 36.0f));
  gift.GetGameObject().SetActive(false);

  Stretch(Label("Square Number", square->GetTransform(), "1", 52.0f, kSquareText).GetGameObject());
  return *square;
}

}  // namespace

vesk::OverallProgression& ProgressRow::Build(engine::Transform& parent, Vector2 anchor, Vector2 position) {
  // The template waits under an inactive holder, so it never shows nor
  // counts as a square; the row spawns its copies under its own layout.
  engine::GameObject* holder = Child("Level Square Template", parent);
  holder->SetActive(false);
  engine::GameObject& square = SquareTemplate(holder->GetTransform());

  // The row's width follows the zone size (OverallProgression sets it from
  // its width range); the holder takes the same width so that the row, the
  // track and the fill share its left edge and the row stays centred.
  const vesk::OverallProgression defaults;
  const vesk::GameData* data = Data();
  const int zoneSize = data != nullptr && data->zoningLevelsCount.Exists() ? data->zoningLevelsCount->value() : 0;
  const float width =
      vesk::VeskExtensions::Remap(zoneSize, 2.0f, 7.0f, defaults.widthRange.x, defaults.widthRange.y, true);
  engine::GameObject* progress = Child("Level Progress", parent);
  Place(*progress, anchor, anchor, Vector2(width, kSquareSize), position);

  engine::Image& track = Panel("Level Track", progress->GetTransform(), kTrack);
  Place(track.GetGameObject(), Vector2(0.0f, 0.5f), Vector2(1.0f, 0.5f), Vector2(0.0f, 16.0f));
  // Grows in width from the left edge to the current square's centre.
  engine::Image& fill = Panel("Level Fill", progress->GetTransform(), kFill);
  engine::RectTransform& fillRect =
      Place(fill.GetGameObject(), Vector2(0.0f, 0.5f), Vector2(0.0f, 0.5f), Vector2(0.0f, 16.0f), Vector2::zero,
            Vector2(0.0f, 0.5f));

  engine::GameObject* row = Child(kRowName, progress->GetTransform());
  // Inactive while it is put together: its wake spawns the squares from the
  // template it is given below, under the layout it finds below it.
  row->SetActive(false);
  Place(*row, Vector2(0.0f, 0.5f), Vector2(0.0f, 0.5f), Vector2(width, kSquareSize), Vector2::zero,
        Vector2(0.0f, 0.5f));
  // Every child of the layout is a square: the row removes and spawns them all.
  engine::GameObject* squares = Child(kSquaresName, row->GetTransform());
  Stretch(*squares);
  auto* layout = squares->AddComponent<engine::HorizontalLayoutGroup>();
  layout->childAlignment = engine::TextAnchor::MiddleCenter;
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  layout->childForceExpandWidth = true;
  layout->childForceExpandHeight = false;

  auto* progression = row->AddComponent<vesk::OverallProgression>();
  progression->levelSquarePrefab = engine::Handle<engine::GameObject>(&square);
  progression->fillRect = engine::Handle<engine::RectTransform>(&fillRect);
  row->SetActive(true);
  return *progression;
}

}  // namespace content
