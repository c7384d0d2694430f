#pragma once
// A floating text on the interface (TextEffectsManager): built, or copied
// from a template. The pre-step stores the label in the asset's record, so
// the dispatch's copy carries it; the setters act on that label and do
// nothing without one. Seconds; canvas units for 2D offsets.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Material.h"
#include "engine/tween/EaseKind.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/TextLabel.h"
#include "feedback/FeedbackData.h"

namespace vesk {

class TextEffectsData : public FeedbackData {
 public:
  enum class AnimationType : std::int32_t { Scale = 0, Fade = 1, None = 2 };

  bool spawnPrefab = false;
  engine::Handle<engine::GameObject> textPrefab;
  engine::Handle<engine::FontAsset> font;
  engine::Handle<engine::Material> material;
  // Blank: a built text shows the member's name.
  std::string initialText;
  engine::Color color = engine::Color::white;
  // Set by the pre-step; shared with the copies.
  engine::Handle<engine::TextLabel> text;
  engine::Handle<engine::Transform> transform;
  // Shown this long before it hides; also the drift's length.
  float duration = 1.0f;
  // Real seconds between the end-of-frame step and the appearance.
  float delay = 0.0f;
  float scaleFactor = 3.0f;
  AnimationType showAnimationType = AnimationType::Scale;
  float showDuration = 0.3f;
  engine::EaseKind showEase = engine::EaseKind::OutQuad;
  engine::Vector3 movement;
  float movementDelay = 0.0f;
  engine::EaseKind movementEase = engine::EaseKind::OutQuad;
  AnimationType hideAnimationType = AnimationType::Fade;
  float hideDuration = 1.0f;
  engine::EaseKind hideEase = engine::EaseKind::OutQuad;
  engine::Vector2 positionOffset;
  // A random amount in [-x, x] and [-y, y] added after the offset.
  engine::Vector2 positionRandomOffset;
  // Degrees, applied after the label's rotation.
  engine::Vector3 rotationOffset;

  engine::TextLabel* GetText() const { return text.Get(); }
  TextEffectsData& SetText(const std::string& value);
  TextEffectsData& SetColor(const engine::Color& value);
  TextEffectsData& SetPosition(const engine::Vector3& worldPosition);
  TextEffectsData& SetAnchoredPosition(const engine::Vector2& position);
  TextEffectsData& SetRotation(const engine::Quaternion& rotation);
  TextEffectsData& SetParent(engine::Transform* parent);

  static void DeclareFields(engine::FieldListBuilder& f) {
    FeedbackData::DeclareFields(f);
    f.Add("spawnPrefab", &TextEffectsData::spawnPrefab);
    f.Add("textPrefab", &TextEffectsData::textPrefab);
    f.Add("font", &TextEffectsData::font);
    f.Add("material", &TextEffectsData::material);
    f.Add("initialText", &TextEffectsData::initialText);
    f.Add("color", &TextEffectsData::color);
    f.Add("duration", &TextEffectsData::duration);
    f.Add("delay", &TextEffectsData::delay);
    f.Add("scaleFactor", &TextEffectsData::scaleFactor);
    f.Add("showAnimationType", &TextEffectsData::showAnimationType);
    f.Add("showDuration", &TextEffectsData::showDuration);
    f.Add("showEase", &TextEffectsData::showEase);
    f.Add("movement", &TextEffectsData::movement);
    f.Add("movementDelay", &TextEffectsData::movementDelay);
    f.Add("movementEase", &TextEffectsData::movementEase);
    f.Add("hideAnimationType", &TextEffectsData::hideAnimationType);
    f.Add("hideDuration", &TextEffectsData::hideDuration);
    f.Add("hideEase", &TextEffectsData::hideEase);
    f.Add("positionOffset", &TextEffectsData::positionOffset);
    f.Add("positionRandomOffset", &TextEffectsData::positionRandomOffset);
    f.Add("rotationOffset", &TextEffectsData::rotationOffset);
  }

  void PreExecute(BaseGameData* gameData, FeedbackType feedbackType) override;
  void Execute(BaseGameData* gameData, FeedbackType feedbackType) override;
  std::shared_ptr<FeedbackData> Clone() const override { return std::make_shared<TextEffectsData>(*this); }

  // Adds positionOffset and a new random offset to the label's position.
  void AddOffset();
};

}  // namespace vesk
