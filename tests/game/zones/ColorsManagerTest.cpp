// The zone colours: when zones turn, the two hue steps, capture and restore.

#include "tests/game/zones/ZonesFixture.h"

namespace vesk::testing {
namespace {

using engine::Color;

// Follows the zone colours through their life: capture of the defaults, a turn by random draw or
// palette, and restore. Tests either call the manager's steps directly or let LoadLevel and the
// game start event reach it. The fixture's fake random source returns the value in next and
// records the requested ranges, and notices counts the colour changes announced. FromHue builds
// colours that differ only in hue, so most results can be checked as plain sums on the hue circle.
class ColorsManagerTest : public ZonesFixture {};

TEST_F(ColorsManagerTest, ColoursTurnOnlyWhenANewZoneIsReachedByALevelChange) {
  struct Case {
    const char* name;
    std::vector<int> levels;
    std::vector<int> turnsAfter;  // levels after which a step ran
  };
  // Zones are five levels long here, so new ones begin at 6, 11 and 16. A turn needs the first
  // level of a zone and a level number other than the one recorded before, which is why reloading
  // 6 does nothing and a start at 8 waits for 11.
  const Case cases[] = {
      {"levels in turn", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {6, 11}},
      {"reload of a zone's first level", {5, 6, 6, 6}, {6}},
      {"run started mid-zone", {8, 9, 10, 11}, {11}},
      // Level 1 does not record itself, so coming back to 6 is no change.
      {"level 1 between two loads of 6", {6, 1, 6}, {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ColorsManager& manager = MakeManager();
    std::vector<int> turns;
    for (int level : c.levels) {
      // The counter runs on across the cases, so only its change during this load counts.
      const int before = notices;
      LoadLevel(level);
      if (notices != before) turns.push_back(level);
    }
    EXPECT_EQ(turns, c.turnsAfter);
    // The next case needs a manager with no recorded level, and this one must not answer its level
    // loads too.
    engine::Object::DestroyImmediate(&manager.GetGameObject());
  }
}

TEST_F(ColorsManagerTest, OwnZoneLengthOverridesTheGameData) {
  ColorsManager& manager = MakeManager();
  manager.overrideZoningLevelsCount = true;
  manager.zoningLevelsCount = 2;
  for (int level = 2; level <= 5; ++level) LoadLevel(level);
  // With two levels to a zone, zones start at 1, 3 and 5. Level 1 is not loaded, which leaves two
  // turns.
  EXPECT_EQ(notices, 2);  // levels 3 and 5
  EXPECT_EQ(manager.PreviousLevelNumber(), 5);
}

TEST_F(ColorsManagerTest, HueTurnWrapsAndGivesAnOpaqueColour) {
  struct Case {
    float hue;
    float offset;
    float expected;
  };
  // The offset is in hundredths of the circle and the result wraps both ways: 0.9 + 0.15 = 1.05
  // becomes 0.05, and 0.5 - 0.95 = -0.45 becomes 0.55.
  const Case cases[] = {{0.9f, 15, 0.05f}, {0.5f, -95, 0.55f}, {0.2f, 30, 0.5f}, {0.1f, -20, 0.9f}};
  for (const Case& c : cases) {
    Color input = FromHue(c.hue);
    // A translucent input, to show that the result is opaque whatever alpha came in.
    input.a = 0.25f;
    const Color turned = ColorsManager::ColorOffset(input, c.offset);
    EXPECT_NEAR(Hue(turned), c.expected, 1e-4f) << c.hue << " " << c.offset;
    EXPECT_EQ(turned.a, 1.0f);
    EXPECT_NEAR(VeskExtensions::GetSaturation(turned), 0.8f, 1e-5f);
    EXPECT_NEAR(VeskExtensions::GetValue(turned), 0.6f, 1e-5f);
  }
}

TEST_F(ColorsManagerTest, RandomStepTurnsEverythingByOneDrawAndAccumulates) {
  engine::Material* ground = MakeMaterial("Ground", FromHue(0.1f));
  engine::Material* walls = MakeMaterial("Walls", FromHue(0.6f));
  ColorsManager& manager = MakeManager({ground, walls});
  manager.materials[1].Enabled = false;
  manager.OnGameStart();
  // Changed after the game start had captured the background, yet the steps count from it: 0.3 +
  // 0.2 + 0.2 = 0.7. A step therefore reads the camera's present colour and not the captured one.
  camera->SetBackgroundColor(FromHue(0.3f));
  random->next = 20;

  manager.RandomColors();
  manager.RandomColors();
  // One draw for each of the two steps, shared by material, background and fog, so they all turn
  // by the same amount.
  ASSERT_EQ(random->ranges.size(), 2u);
  EXPECT_EQ(random->ranges[0], std::make_pair(15, 50));
  EXPECT_NEAR(Hue(ground->GetColor("_BaseColor")), 0.5f, 1e-4f);
  EXPECT_EQ(manager.materials[0].currentColor, ground->GetColor("_BaseColor"));
  EXPECT_NEAR(Hue(camera->BackgroundColor()), 0.7f, 1e-4f);
  EXPECT_EQ(manager.fogCurrentColor, manager.backgroundCurrentColor);
  EXPECT_EQ(Fog(), camera->BackgroundColor());
  // The disabled element keeps its colour through the steps and the restore.
  EXPECT_EQ(walls->GetColor("_BaseColor"), FromHue(0.6f));
  manager.DefaultColors();
  EXPECT_EQ(walls->GetColor("_BaseColor"), FromHue(0.6f));
  EXPECT_NEAR(Hue(ground->GetColor("_BaseColor")), 0.1f, 1e-4f);
}

TEST_F(ColorsManagerTest, OverriddenFogTurnsOnItsOwn) {
  ColorsManager& manager = MakeManager();
  manager.overrideFogColor = true;
  camera->SetBackgroundColor(FromHue(0.0f));
  // Differs from the background so that the two can be told apart. Without the override, fog
  // simply takes the background's colour.
  engine::RenderSettings::Current().fogColor = FromHue(0.5f);
  manager.GetColors();
  EXPECT_EQ(manager.fogDefaultColor, FromHue(0.5f));
  random->next = 30;
  manager.RandomColors();
  EXPECT_NEAR(Hue(Fog()), 0.8f, 1e-4f);
  EXPECT_NEAR(Hue(camera->BackgroundColor()), 0.3f, 1e-4f);
  manager.DefaultColors();
  EXPECT_EQ(Fog(), FromHue(0.5f));
  EXPECT_EQ(camera->BackgroundColor(), FromHue(0.0f));
}

TEST_F(ColorsManagerTest, PaletteStepUsesTheZonesEntryAndTurnsMaterialsByTheTruncatedDifference) {
  engine::Material* ground = MakeMaterial("Ground", FromHue(0.5f));
  ColorsManager& manager = MakeManager({ground});
  manager.automaticRandomHue = false;
  // The first and last alphas are not 1, so an exact match shows that a palette entry is copied as
  // it is and not passed through the opaque hue turn.
  const Color palette[] = {Color(0.1f, 0.2f, 0.3f, 0.5f), FromHue(0.123f), Color(0.9f, 0.1f, 0.1f, 0.7f)};
  manager.colorHues.assign(std::begin(palette), std::end(palette));
  camera->SetBackgroundColor(FromHue(0.5f));
  manager.OnGameStart();

  LoadLevel(6);  // zone 1
  EXPECT_EQ(camera->BackgroundColor(), palette[1]);
  EXPECT_EQ(manager.backgroundCurrentColor, palette[1]);
  EXPECT_EQ(Fog(), palette[1]);
  // 0.123 * 100 - 0.5 * 100 = -37.7, truncated to -37: the material turns
  // from 0.5 to 0.13 (not 0.12).
  EXPECT_NEAR(Hue(ground->GetColor("_BaseColor")), 0.13f, 1e-4f);

  LoadLevel(11);
  EXPECT_EQ(camera->BackgroundColor(), palette[2]);  // exact, alpha included
  LoadLevel(16);
  // Level 16 opens zone 3, and 3 modulo the 3 entries leads back to entry 0.
  EXPECT_EQ(camera->BackgroundColor(), palette[0]);
  EXPECT_TRUE(random->ranges.empty());
  EXPECT_EQ(notices, 4);  // the game start's restore and three steps
}

TEST_F(ColorsManagerTest, EmptyPaletteFallsBackToARandomStep) {
  ColorsManager& manager = MakeManager();
  manager.automaticRandomHue = false;
  camera->SetBackgroundColor(FromHue(0.2f));
  manager.GetColors();
  random->next = 40;
  LoadLevel(6);
  EXPECT_EQ(random->ranges.size(), 1u);
  EXPECT_NEAR(Hue(camera->BackgroundColor()), 0.6f, 1e-4f);
}

TEST_F(ColorsManagerTest, WithoutAMainCameraOnlyTheMaterialsChange) {
  // Destroyed before the manager captures anything, so both capture and step run without a camera.
  // Fog takes its colour from the background and so stays as it was.
  engine::Object::DestroyImmediate(&camera->GetGameObject());
  engine::Material* ground = MakeMaterial("Ground", FromHue(0.1f));
  ColorsManager& manager = MakeManager({ground});
  manager.GetColors();
  const Color fog = Fog();
  random->next = 15;
  manager.RandomColors();
  EXPECT_NEAR(Hue(ground->GetColor("_BaseColor")), 0.25f, 1e-4f);
  EXPECT_EQ(Fog(), fog);
}

TEST_F(ColorsManagerTest, GameStartCapturesAndQuitRestoresTheAssets) {
  engine::Material* ground = MakeMaterial("Ground", FromHue(0.1f));
  // Without a shader this material has no base colour, so capture has to pass over it.
  engine::Material* bare = engine::Object::Create<engine::Material>(static_cast<engine::Shader*>(nullptr), "Bare");
  ColorsManager& manager = MakeManager({ground, bare});
  manager.materials.push_back({});  // no material at all
  camera->SetBackgroundColor(FromHue(0.4f));
  data->onGameStart->Dispatch();
  EXPECT_EQ(manager.materials[0].defaultColor, FromHue(0.1f));
  EXPECT_EQ(manager.materials[1].defaultColor, Color());  // lacks the property: untouched
  EXPECT_EQ(manager.backgroundDefaultColor, FromHue(0.4f));
  EXPECT_EQ(manager.fogDefaultColor, FromHue(0.4f));
  EXPECT_EQ(notices, 1);

  random->next = 25;
  LoadLevel(6);
  EXPECT_NE(ground->GetColor("_BaseColor"), FromHue(0.1f));

  // A destruction outside quitting (a scene unload) restores nothing.
  engine::GameObject* other = engine::GameObject::Create("Other");
  other->SetActive(false);
  auto* second = other->AddComponent<ColorsManager>();
  // The copied elements carry the captured default of 0.1, so a restore by this second manager
  // would visibly reset the ground.
  second->materials = manager.materials;
  other->SetActive(true);
  engine::Object::DestroyImmediate(other);
  EXPECT_NE(ground->GetColor("_BaseColor"), FromHue(0.1f));

  // The flag must be set before the destruction, since the manager consults it then to decide
  // whether to restore.
  data->IsQuitting = true;
  engine::Object::DestroyImmediate(&manager.GetGameObject());
  EXPECT_EQ(ground->GetColor("_BaseColor"), FromHue(0.1f));
  EXPECT_EQ(camera->BackgroundColor(), FromHue(0.4f));
}

TEST_F(ColorsManagerTest, OutsidePlayTheLateUpdateCapturesUntilTheSettingsAreEdited) {
  engine::Material* ground = MakeMaterial("Ground", FromHue(0.1f));
  engine->App().SetPlaying(false);
  ColorsManager& manager = MakeManager({ground});
  engine->StepFrame(1.0 / 60);
  EXPECT_EQ(manager.materials[0].defaultColor, FromHue(0.1f));

  // Marks the settings as edited, which stops the capture in each frame; otherwise the 0.7 set
  // next would replace the stored default.
  manager.OnValidate();
  ground->SetColor("_BaseColor", FromHue(0.7f));
  engine->StepFrame(1.0 / 60);
  EXPECT_EQ(manager.materials[0].defaultColor, FromHue(0.1f));
  // Clears the edited mark, so the next frame captures again and takes the 0.7.
  manager.SetColors();
  EXPECT_FALSE(manager.IsModified());
  engine->StepFrame(1.0 / 60);
  EXPECT_EQ(manager.materials[0].defaultColor, FromHue(0.7f));

  // Enabled outside play it bound nothing: game events do not reach it.
  engine->App().SetPlaying(true);
  data->onGameStart->Dispatch();
  EXPECT_EQ(notices, 0);
}

TEST_F(ColorsManagerTest, ApplicationQuitPutsTheMaterialAssetsBack) {
  engine::Material* ground = MakeMaterial("Ground", FromHue(0.1f));
  ColorsManager* manager = nullptr;
  // Built inside the booted scene, so that quitting tears the manager down with it.
  engine->Boot("Main", "Scenes/Main", [&](engine::Scene&) { manager = &MakeManager({ground}); });
  data->onGameStart->Dispatch();
  random->next = 30;
  manager->RandomColors();
  ASSERT_NE(ground->GetColor("_BaseColor"), FromHue(0.1f));

  // Seen when the restore raises its notice during the teardown.
  std::vector<bool> restored;
  // A handle and not a plain pointer, because the teardown may destroy the material before a
  // notice arrives; Get then gives null.
  const engine::Handle<engine::Material> asset(ground);
  // Added after the random step, so it records only what happens during the quit. The single true
  // means one notice came while the material was alive and already back at its original colour.
  ColorsManager::OnColorChanged().Add([&] {
    if (const engine::Material* material = asset.Get()) {
      restored.push_back(material->GetColor("_BaseColor") == FromHue(0.1f));
    }
  });
  engine->App().Quit();
  EXPECT_EQ(restored, std::vector<bool>{true});
}

}  // namespace
}  // namespace vesk::testing
