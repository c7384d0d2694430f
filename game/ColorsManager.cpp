/*
 * Recolours a scene by turning hues, keeping a default and a current colour for each material, the
 * background and the fog. OnEnable binds two game events: the start event captures the defaults
 * and writes them back, and the level event picks RandomColors or NextColor when a zone opens.
 * Both steps turn the materials from their stored current colours, so successive zones add up, and
 * then treat the camera background and the fog. GetColors takes whatever the scene shows as the
 * new defaults, so DefaultColors writes the old ones back before calling it; run straight after a
 * hue step, it would adopt the turned colours.
 */
#include "game/ColorsManager.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/services/Random.h"
#include "framework/VeskExtensions.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"

namespace vesk {

namespace {

// A distinct type so the notice has its own slot in the context's state.
struct ColorChangedNotice {
  engine::CallbackList<> list;
};

constexpr int kRandomOffsetMin = 15;
constexpr int kRandomOffsetEnd = 50;  // excluded

}  // namespace

// --- ColorElement ---

void ColorsManager::ColorElement::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("Enabled", &ColorElement::Enabled);
  f.Add("material", &ColorElement::material);
  f.Add("property", &ColorElement::property);
  f.Add("defaultColor", &ColorElement::defaultColor);
  f.Add("currentColor", &ColorElement::currentColor);
}

void ColorsManager::ColorElement::GetColor() {
  const engine::Material* asset = material.Get();
  if (asset == nullptr) {
    defaultColor = engine::Color();
    currentColor = engine::Color();
    return;
  }
  if (!asset->HasProperty(property)) return;
  defaultColor = asset->GetColor(property);
  currentColor = asset->GetColor(property);
}

bool ColorsManager::ColorElement::HasColorChanged() const {
  const engine::Material* asset = material.Get();
  if (asset == nullptr || !asset->HasProperty(property)) return false;
  // The comparison is with defaultColor, not currentColor, so a material still wearing a hue step
  // counts as changed and GetColors would take that colour as its new default.
  return !VeskExtensions::EqualsApproximately(asset->GetColor(property), defaultColor, 1e-5f);
}

// Guards both writers, so the material and currentColor change together or not at all. GetColor
// does not ask for Enabled: a disabled element can still be captured.
bool ColorsManager::ColorElement::CanWrite() const {
  const engine::Material* asset = material.Get();
  return Enabled && asset != nullptr && asset->HasProperty(property);
}

void ColorsManager::ColorElement::ResetDefault() {
  if (!CanWrite()) return;
  material->SetColor(property, defaultColor);
  currentColor = defaultColor;
}

void ColorsManager::ColorElement::SetCurrentColor(const engine::Color& color) {
  if (!CanWrite()) return;
  material->SetColor(property, color);
  currentColor = color;
}

std::string ColorsManager::ColorElement::FoldoutName() const {
  const engine::Material* asset = material.Get();
  return asset != nullptr ? asset->Name() : "None";
}

// --- ColorsManager ---

engine::CallbackList<>& ColorsManager::OnColorChanged() {
  return engine::Engine::Current()->State<ColorChangedNotice>().list;
}

void ColorsManager::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("overrideZoningLevelsCount", &ColorsManager::overrideZoningLevelsCount);
  f.Add("zoningLevelsCount", &ColorsManager::zoningLevelsCount);
  f.Add("automaticRandomHue", &ColorsManager::automaticRandomHue);
  f.Add("colorHues", &ColorsManager::colorHues);
  f.Add("changeBackgroundColor", &ColorsManager::changeBackgroundColor);
  f.Add("backgroundDefaultColor", &ColorsManager::backgroundDefaultColor);
  f.Add("backgroundCurrentColor", &ColorsManager::backgroundCurrentColor);
  f.Add("overrideFogColor", &ColorsManager::overrideFogColor);
  f.Add("fogDefaultColor", &ColorsManager::fogDefaultColor);
  f.Add("fogCurrentColor", &ColorsManager::fogCurrentColor);
  f.Add("changeMaterials", &ColorsManager::changeMaterials);
  f.Add("materials", &ColorsManager::materials);
}

void ColorsManager::OnEnable() {
  // The flag keeps a disable and re-enable during play from binding the listeners a second time.
  // Outside play nothing is bound and the flag stays false.
  if (_awake || !engine::Application::Current().IsPlaying()) return;
  _awake = true;
  GameData* data = gameData();
  if (data == nullptr) return;
  if (VeskEvent* start = data->onGameStart.Get()) start->BindListener(this, &ColorsManager::OnGameStart);
  if (VeskEvent* loaded = data->onLevelLoaded.Get()) loaded->BindListener(this, &ColorsManager::OnLevelLoaded);
}

void ColorsManager::LateUpdate() {
  // OnValidate sets _isModified to hold this capture back; otherwise the next late update would
  // overwrite the edited colours with the scene's. GetColors and SetColors clear it.
  if (engine::Application::Current().IsPlaying() || _isModified) return;
  GetColors();
}

void ColorsManager::OnValidate() {
  VeskBehavior::OnValidate();
  _isModified = true;
}

void ColorsManager::OnRemoved() {
  const GameData* data = gameData();
  if (data != nullptr && data->IsQuitting) DefaultColors();
}

int ColorsManager::LevelNumber() const {
  const GameData* data = gameData();
  return data != nullptr && data->levelNumber.Exists() ? data->levelNumber->value() : 1;
}

int ColorsManager::ZoneLength() const {
  int length = zoningLevelsCount;
  if (!overrideZoningLevelsCount) {
    const GameData* data = gameData();
    length = data != nullptr && data->zoningLevelsCount.Exists() ? data->zoningLevelsCount->value() : 1;
  }
  // The result is used as a divisor and a modulus, so 0 must not get through.
  return length < 1 ? 1 : length;
}

void ColorsManager::WriteFog(const engine::Color& color) const { engine::RenderSettings::Current().fogColor = color; }

void ColorsManager::OnGameStart() {
  GetColors();
  DefaultColors();
}

void ColorsManager::OnLevelLoaded() {
  const int levelNumber = LevelNumber();
  // The first zone keeps the colours captured at game start. The return also leaves
  // _previousLevelNumber as it was.
  if (levelNumber == 1) return;
  const int length = ZoneLength();
  // With a length of 3, levels 4, 7 and 10 pass, since 3, 6 and 9 divide evenly. Loading the same
  // level again fails the first test, so a retry does not turn the colours twice.
  if (levelNumber != _previousLevelNumber && (levelNumber - 1) % length == 0) {
    if (automaticRandomHue) {
      RandomColors();
    } else {
      NextColor();
    }
  }
  _previousLevelNumber = levelNumber;
}

engine::Color ColorsManager::ColorOffset(const engine::Color& color, float offset) {
  float h = 0.0f;
  float s = 0.0f;
  float v = 0.0f;
  engine::Color::RGBToHSV(color, h, s, v);
  // fmod keeps the sign of its input, hence the correction below. Hue 0.9 with offset 30 gives 1.2
  // and wraps to 0.2; hue 0.2 with offset -50 gives -0.3 and becomes 0.7.
  h = std::fmod(h + offset / 100.0f, 1.0f);
  if (h < 0.0f) h += 1.0f;
  return engine::Color::HSVToRGB(h, s, v);
}

void ColorsManager::RandomColors() {
  // One offset is drawn for the whole step, so the hue distances between materials, background and
  // fog are kept.
  const int offset = engine::Random::Current().Range(kRandomOffsetMin, kRandomOffsetEnd);
  const float turn = static_cast<float>(offset);
  if (changeMaterials) {
    for (ColorElement& element : materials) element.SetCurrentColor(ColorOffset(element.currentColor, turn));
  }
  if (changeBackgroundColor) {
    // The camera's live colour is turned here, not the stored one. Without a main camera
    // background and fog stay as they are, but the notice is still raised.
    if (engine::Camera* camera = engine::Camera::Main()) {
      backgroundCurrentColor = ColorOffset(camera->BackgroundColor(), turn);
      camera->SetBackgroundColor(backgroundCurrentColor);
      fogCurrentColor = overrideFogColor ? ColorOffset(engine::RenderSettings::Current().fogColor, turn)
                                         : backgroundCurrentColor;
      WriteFog(fogCurrentColor);
    }
  }
  OnColorChanged().Invoke();
}

void ColorsManager::NextColor() {
  // This also protects the modulus by count below. RandomColors raises the notice itself, so
  // returning here avoids a second one.
  if (colorHues.empty()) {
    RandomColors();
    return;
  }
  const int count = static_cast<int>(colorHues.size());
  // Level 7 with zones of 3 gives zone 2, which wraps to entry 0 in a palette of two. Adding count
  // before the second modulus keeps a negative zone in range: -1 with four entries gives 3.
  const int zone = (LevelNumber() - 1) / ZoneLength();
  const engine::Color target = colorHues[static_cast<std::size_t>(((zone % count) + count) % count)];
  // Truncated toward zero, and taken before anything changes.
  const int offset = static_cast<int>(VeskExtensions::GetHue(target) * 100.0f -
                                      VeskExtensions::GetHue(backgroundCurrentColor) * 100.0f);
  // A background at hue 0.75 and a target at 0.5 give an offset of -25, so a material at hue 0.125
  // lands on -0.125, which ColorOffset wraps to 0.875.
  const float turn = static_cast<float>(offset);
  if (changeMaterials) {
    for (ColorElement& element : materials) element.SetCurrentColor(ColorOffset(element.currentColor, turn));
  }
  if (changeBackgroundColor) {
    if (engine::Camera* camera = engine::Camera::Main()) {
      backgroundCurrentColor = target;
      camera->SetBackgroundColor(backgroundCurrentColor);
      fogCurrentColor = overrideFogColor ? ColorOffset(engine::RenderSettings::Current().fogColor, turn)
                                         : backgroundCurrentColor;
      WriteFog(fogCurrentColor);
    }
  }
  OnColorChanged().Invoke();
}

void ColorsManager::GetColors() {
  // Elements that still match their default are skipped, and their currentColor is left untouched.
  for (ColorElement& element : materials) {
    if (element.HasColorChanged()) element.GetColor();
  }
  if (const engine::Camera* camera = engine::Camera::Main()) {
    backgroundDefaultColor = camera->BackgroundColor();
    backgroundCurrentColor = camera->BackgroundColor();
  }
  // This comes after the camera block because a fog without its own colour takes the background
  // default captured there. Without a camera it takes the default stored earlier.
  const engine::Color fog = overrideFogColor ? engine::RenderSettings::Current().fogColor : backgroundDefaultColor;
  fogDefaultColor = fog;
  fogCurrentColor = fog;
  _isModified = false;
}

void ColorsManager::DefaultColors() {
  // The stored defaults go out to the scene before GetColors reads it back. The changeMaterials
  // and changeBackgroundColor switches are not consulted here, so a restore covers everything
  // writable.
  for (ColorElement& element : materials) element.ResetDefault();
  WriteFog(overrideFogColor ? fogDefaultColor : backgroundDefaultColor);
  if (engine::Camera* camera = engine::Camera::Main()) camera->SetBackgroundColor(backgroundDefaultColor);
  GetColors();
  OnColorChanged().Invoke();
}

// Materials are not touched and no notice is raised. Clearing the flag lets LateUpdate resume its
// capture outside play.
void ColorsManager::SetColors() {
  if (changeBackgroundColor) {
    backgroundCurrentColor = backgroundDefaultColor;
    if (engine::Camera* camera = engine::Camera::Main()) camera->SetBackgroundColor(backgroundCurrentColor);
    fogCurrentColor = overrideFogColor ? fogDefaultColor : backgroundDefaultColor;
    WriteFog(fogCurrentColor);
  }
  _isModified = false;
}

}  // namespace vesk
