#pragma once
// The shipped game's content for one engine context: the designer-data
// classes the asset loader needs, the scene builders of the build list (boot
// scene "Splash", the main scene, the level and environment scenes), and the
// game-data asset with its level list.
//
// Call Register() once per engine context before booting kBootScene;
// LoadGameData() after it, before the first frame.
//
// Thread: main thread only.

#include <string_view>

namespace vesk {
class GameData;
class LevelList;
}  // namespace vesk

namespace content {

class GameContent {
 public:
  static constexpr std::string_view kBootSceneName = "Splash";
  static constexpr std::string_view kBootScenePath = "Scenes/Splash.scene";
  static constexpr std::string_view kMainScenePath = "Scenes/Main.scene";
  static constexpr int kLevelCount = 3;

  // Asset classes and every scene builder of the build list.
  static void Register();
  // The game-data asset "GameData" from the asset folder, with the level
  // list attached; null (with the loader's error line) when the folder has
  // no readable game data.
  static vesk::GameData* LoadGameData();
  // The level list: the main scene, the looping levels and the
  // environments. Made once per context and kept as asset "Levels".
  static vesk::LevelList* Levels();
};

}  // namespace content
