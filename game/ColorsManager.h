#pragma once
// The zone colours. Levels are grouped in zones of L consecutive levels;
// when a level that opens a new zone (1 + L, 1 + 2L, ...) is reached by a
// change of level number, the manager turns the hue of the listed material
// assets, of the main camera's background and of the scene's fog, either by
// one random step or toward the palette colour of that zone. At game start
// it captures the scene's present colours as its defaults and writes them
// back; when it is destroyed while the application quits it restores them,
// so the shared material assets end the run as they began.
//
// After every change it raises OnColorChanged(), on which BaseColorsListener
// copies the colours onto per-object copies of the listed materials.
//
// One per scene, found through BaseGameData::TryGetManager. It must be
// enabled before the game data's onGameStart is raised. Outside play
// (editing) it only keeps its stored colours in step with the scene, in its
// late update, until the designer edits its settings (OnValidate).
//
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/rendering/Material.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class ColorsManager : public VeskBehavior {
 public:
  // One material under control. `currentColor` is always the last colour
  // the manager wrote into the material.
  struct ColorElement {
    bool Enabled = true;
    engine::Handle<engine::Material> material;
    std::string property = "_BaseColor";
    engine::Color defaultColor;
    engine::Color currentColor;

    static void DeclareFields(engine::FieldListBuilder& f);

    // Without a material both colours become zero; with the property both
    // become the material's value; a material lacking it changes nothing.
    void GetColor();
    // The material's colour differs from defaultColor by more than 1e-5 in
    // a channel; false without a material or property.
    bool HasColorChanged() const;
    // When writable (Enabled, material, property): writes defaultColor.
    void ResetDefault();
    // When writable: writes `color` and keeps it as currentColor.
    void SetCurrentColor(const engine::Color& color);
    // The editor's label: the material's name, or "None".
    std::string FoldoutName() const;

   private:
    bool CanWrite() const;
  };

  // The notice raised after every change of colours (per engine context).
  static engine::CallbackList<>& OnColorChanged();

  bool overrideZoningLevelsCount = false;
  int zoningLevelsCount = 1;
  // True: a random hue step per zone; false: the palette colour per zone.
  bool automaticRandomHue = true;
  // The palette, indexed by zone.
  std::vector<engine::Color> colorHues;
  bool changeBackgroundColor = true;
  engine::Color backgroundDefaultColor;
  engine::Color backgroundCurrentColor;
  // The fog keeps a colour of its own; false: it follows the background.
  bool overrideFogColor = false;
  engine::Color fogDefaultColor;
  engine::Color fogCurrentColor;
  bool changeMaterials = true;
  std::vector<ColorElement> materials;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Bound to the game data's onGameStart: GetColors(), then DefaultColors().
  void OnGameStart();
  // Bound to onLevelLoaded: the zone step.
  void OnLevelLoaded();
  // Captures the present scene colours as the stored defaults.
  void GetColors();
  // Restores every stored default, recaptures, raises OnColorChanged.
  void DefaultColors();
  // Editor: writes the stored defaults to the background and fog.
  void SetColors();
  // One random hue step (15 to 49 hundredths) for everything.
  void RandomColors();
  // Background to the zone's palette colour, materials and fog turned by the
  // same hue difference; a random step with an empty palette.
  void NextColor();
  // The colour with its hue turned by `offset` hundredths of a turn; alpha 1.
  static engine::Color ColorOffset(const engine::Color& color, float offset);

  int PreviousLevelNumber() const { return _previousLevelNumber; }
  bool IsModified() const { return _isModified; }

  void OnValidate() override;

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  void OnRemoved() override;

 private:
  int LevelNumber() const;
  // The zone length in use; a value below 1 is read as 1 so that the zone
  // arithmetic stays defined.
  int ZoneLength() const;
  void WriteFog(const engine::Color& color) const;

  int _previousLevelNumber = 1;
  bool _awake = false;
  bool _isModified = false;
};

}  // namespace vesk
