/*
 * Shows how far the player has come in a zone as a row of level squares with a fill bar. Wake
 * makes sure the row holds one square per level, Start collects the squares into `_levels`, and
 * SetupLevels waits for the end of the frame before MarkLevels compares each square's level with
 * the player's. Later enablings skip the collecting and only mark again. The position of a square
 * in `_levels` decides its level number and its animation delay, so the order of the layout's
 * children matters throughout.
 */
#include "game/OverallProgression.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/services/Services.h"
#include "engine/tween/EaseKind.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransformTweens.h"
#include "framework/VeskExtensions.h"
#include "game/GameData.h"
#include "feedback/sequence/TweenSequence.h"
#include "variables/VeskInt.h"

namespace vesk {

namespace {

constexpr float kCurrentScale = 1.2f;
constexpr float kPunch = 0.2f;
constexpr float kPopAmplitude = 1.7f;
constexpr float kPopPeriod = -0.3f;
// The level shown by a design-time preview.
constexpr std::int32_t kPreviewLevel = 3;

}  // namespace

void OverallProgression::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("giftIcon", &OverallProgression::giftIcon);
  f.Add("widthRange", &OverallProgression::widthRange);
  f.Add("startDelay", &OverallProgression::startDelay);
  f.Add("delay", &OverallProgression::delay);
  f.Add("animationDuration", &OverallProgression::animationDuration);
  f.Add("fillRect", &OverallProgression::fillRect);
  f.Add("levelSquarePrefab", &OverallProgression::levelSquarePrefab);
  f.Add("_rectTransform", &OverallProgression::_rectTransform);
  f.Add("_horizontalLayout", &OverallProgression::_horizontalLayout);
  f.Add("_levels", &OverallProgression::_levels);
  f.Add("_init", &OverallProgression::_init);
}

// A missing game data object or variable counts as a zone of 0 levels. MarkLevels stops on that
// value before it divides by it.
std::int32_t OverallProgression::ZoneSize() const {
  const GameData* data = gameData();
  return data != nullptr && data->zoningLevelsCount.Exists() ? data->zoningLevelsCount->value() : 0;
}

std::int32_t OverallProgression::LevelNumber() const {
  const GameData* data = gameData();
  return data != nullptr && data->levelNumber.Exists() ? data->levelNumber->value() : 0;
}

void OverallProgression::Wake() {
  _rectTransform = GetComponent<engine::RectTransform>();
  _horizontalLayout = GetGameObject().GetComponentInChildren<engine::HorizontalLayoutGroup>();
  const engine::HorizontalLayoutGroup* layout = _horizontalLayout.Get();
  // A row that already has the right number of children is kept as it is, width included. Without
  // a layout the call goes on to SpawnLevels, which searches once more and logs the failure.
  if (layout != nullptr && static_cast<std::int32_t>(layout->GetTransform().ChildCount()) == ZoneSize()) return;
  SpawnLevels();
}

void OverallProgression::Start() {
  // The squares must be collected before the routine runs, because MarkLevels only walks
  // `_levels`. The level number is read here and handed over by value, so a change later in the
  // frame is not picked up.
  GetLevelSquares();
  StartRoutine(SetupLevels(LevelNumber()));
  _init = true;
}

void OverallProgression::OnEnable() {
  // Until Start has filled `_levels` there is nothing to mark, so an enabling before that starts
  // no routine.
  if (_init) StartRoutine(SetupLevels(LevelNumber()));
}

void OverallProgression::SpawnLevels() {
  if (!_horizontalLayout.Exists()) {
    _horizontalLayout = GetGameObject().GetComponentInChildren<engine::HorizontalLayoutGroup>();
  }
  engine::HorizontalLayoutGroup* layout = _horizontalLayout.Get();
  if (layout == nullptr) {
    engine::Log::Warning(kNoLayoutText, this);
    return;
  }
  const std::int32_t count = ZoneSize();
  const bool playing = engine::Application::Current().IsPlaying();
  if (playing) {
    engine::Transform& row = layout->GetTransform();
    // Removal takes effect at the end of the frame; the old squares leave the
    // row now so that reading the squares in this frame sees only new ones.
    const std::vector<engine::Transform*> old = row.Children();
    // Walks a copy of the child list, since detaching a child changes the row's own list.
    for (engine::Transform* child : old) {
      child->SetParent(nullptr, false);
      Destroy(&child->GetGameObject());
    }
    if (engine::GameObject* prefab = levelSquarePrefab.Get()) {
      for (std::int32_t i = 0; i < count; ++i) {
        Instantiate(prefab, engine::Vector3::zero, engine::Quaternion::identity, &row);
      }
    }
  }
  if (engine::RectTransform* rect = _rectTransform.Get()) {
    const float width = VeskExtensions::Remap(count, 2.0f, 7.0f, widthRange.x, widthRange.y, true);
    rect->SetSizeDelta({width, rect->SizeDelta().y});
  }
  if (!playing) {
    GetLevelSquares();
    MarkLevels(kPreviewLevel, false);
  }
}

// Rebuilds the list from scratch in child order. A part that a square lacks leaves its handle
// empty, and MarkLevels tests each part before using it.
void OverallProgression::GetLevelSquares() {
  _levels.clear();
  const engine::HorizontalLayoutGroup* layout = _horizontalLayout.Get();
  if (layout == nullptr) return;
  const std::int32_t count = ZoneSize();
  const std::vector<engine::Transform*> children = layout->GetTransform().Children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    engine::Transform& child = *children[i];
    engine::GameObject& object = child.GetGameObject();
    const auto named = [&child](const char* name) -> engine::GameObject* {
      engine::Transform* found = child.Find(name);
      return found != nullptr ? &found->GetGameObject() : nullptr;
    };
    LevelSquare square;
    square.rectTransform = object.GetComponent<engine::RectTransform>();
    square.sceneObject = &object;
    square.enabledBackground = named(LevelSquare::kEnabledBackgroundName);
    square.text = object.GetComponentInChildren<engine::TextLabel>();
    square.tick = named(LevelSquare::kTickName);
    square.gift = named(LevelSquare::kGiftName);
    square.grayscale = object.GetComponentInChildren<engine::GreyscaleEffect>();
    // Provisional numbers: MarkLevels overwrites them with the zone's real level numbers.
    if (engine::TextLabel* label = square.text.Get()) label->SetText(std::to_string(i + 1));
    // In a zone of 5 only the child at index 4 qualifies. The gift is only ever switched on here,
    // so the other squares keep the state they came with.
    if (static_cast<std::int32_t>(i + 1) == count && giftIcon) {
      if (engine::GameObject* gift = square.gift.Get()) gift->SetActive(true);
    }
    _levels.push_back(std::move(square));
  }
}

engine::Routine OverallProgression::SetupLevels(std::int32_t levelNumber) {
  // The fill bar's end is read from the current square's anchored position, which is not settled
  // until the layout has run.
  co_await engine::WaitForEndOfFrame{};
  MarkLevels(levelNumber, true);
}

// Sorts each square into passed, current or coming by comparing its level with `levelNumber`, then
// sizes the fill bar to the current one. The active state of backgrounds and ticks is tested
// before it is changed, because that is how newly passed squares are told from those shown
// earlier.
void OverallProgression::MarkLevels(std::int32_t levelNumber, bool animate) {
  const std::int32_t zone = ZoneSize();
  if (zone <= 0) return;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  const engine::Culture& culture = engine::Services::Current().Culture().Current();
  // Integer division truncates toward zero, as the zone's first level is
  // defined. Worked in 64 bits: a level number at either end of the 32-bit
  // range (only a damaged or edited store holds one) must not overflow, and
  // the row saturates so that its last square is at most the largest level.
  const std::int64_t squares = static_cast<std::int64_t>(_levels.size());
  // For a zone of 5 and level 7, (7 - 1) / 5 is 1, so the offset is 5 and the squares read 6 to
  // 10. Level 5 gives 4 / 5 = 0 and stays in the row 1 to 5.
  const std::int64_t firstOfZone =
      std::min<std::int64_t>(zone * ((static_cast<std::int64_t>(levelNumber) - 1) / zone), INT32_MAX - squares);
  const LevelSquare* current = nullptr;
  std::size_t currentIndex = 0;

  for (std::size_t i = 0; i < _levels.size(); ++i) {
    const LevelSquare& square = _levels[i];
    engine::GameObject* object = square.sceneObject.Get();
    if (object == nullptr) continue;
    engine::Transform& transform = object->GetTransform();
    const auto level = static_cast<std::int32_t>(static_cast<std::int64_t>(i) + firstOfZone + 1);
    // With the default 0.2 for both values the third square (index 2) waits 0.2 + 0.2 * 2 = 0.6 s.
    const float wait = startDelay + delay * static_cast<float>(i);
    const bool passed = level < levelNumber;

    // A punch still running from an earlier showing ends where it began;
    // completing it before the scale is set keeps it from overwriting the
    // new scale.
    tweens.KillTarget(&transform, true);
    const float scale = level == levelNumber ? kCurrentScale : 1.0f;
    transform.SetLocalScale({scale, scale, scale});
    if (level == levelNumber) {
      current = &square;
      currentIndex = i;
    }
    if (engine::TextLabel* label = square.text.Get()) label->SetText(culture.ToString(level, "N0"));

    engine::GameObject* background = square.enabledBackground.Get();
    engine::GameObject* tick = square.tick.Get();
    if (passed) {
      if (background != nullptr && !background->ActiveSelf()) {
        engine::Transform& backgroundTransform = background->GetTransform();
        // The pop below runs from zero up to the scale the background has at that moment. An
        // earlier pop must be completed first, or its half-grown scale would become the new end
        // value.
        tweens.KillTarget(&backgroundTransform, true);
        if (animate) {
          engine::TransformTweens::Scale(tweens, backgroundTransform, engine::Vector3::zero, animationDuration)
              .From()
              .SetEase(engine::EaseKind::OutElastic, kPopAmplitude, kPopPeriod)
              .SetDelay(wait);
        }
        background->SetActive(true);
      }
      // This test has to come before the SetActive call further down, which would make every
      // passed tick look already shown. A tick without a sequence simply appears.
      if (tick != nullptr && !tick->ActiveSelf()) {
        if (TweenSequence* sequence = tick->GetComponent<TweenSequence>(); sequence != nullptr && animate) {
          sequence->delay = wait;
          sequence->Play();
        }
      }
    } else if (background != nullptr) {
      // Clearing the background of current and coming squares lets them pop again when the row
      // moves on to another zone.
      background->SetActive(false);
    }
    if (tick != nullptr) tick->SetActive(passed);
    if (engine::TextLabel* label = square.text.Get()) label->SetEnabled(!passed);
    if (engine::GreyscaleEffect* greyscale = square.grayscale.Get()) greyscale->SetEnabled(level > levelNumber);

    if (level <= levelNumber && animate) {
      engine::TransformTweens::PunchScale(tweens, transform, {kPunch, kPunch, kPunch}, animationDuration, 10, 1.0f)
          .SetDelay(wait);
    }
  }

  engine::RectTransform* fill = fillRect.Get();
  // When no square shows the player's level, as with level 0, the bar keeps its previous size.
  if (current == nullptr || fill == nullptr) return;
  const engine::RectTransform* currentRect = current->rectTransform.Get();
  const float height = fill->SizeDelta().y;
  // The square's anchored x is used directly as the bar's width, so both must be measured from the
  // same left edge.
  const float endX = currentRect != nullptr ? currentRect->AnchoredPosition().x : 0.0f;
  fill->SetSizeDelta({0.0f, height});
  if (!animate) {
    fill->SetSizeDelta({endX, height});
    return;
  }
  // The bar arrives just as the current square's punch begins: for index 2 and the defaults it
  // starts at 0.2 s, runs 0.4 s and ends at 0.6 s. The linear ease keeps it level with the
  // squares' evenly spaced delays.
  engine::RectTransformTweens::SizeDelta(tweens, *fill, {endX, height}, delay * static_cast<float>(currentIndex))
      .SetDelay(startDelay)
      .SetEase(engine::EaseKind::Linear);
}

}  // namespace vesk
