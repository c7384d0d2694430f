#pragma once
// The reusable part of the game-data asset: references to the named
// variables and events through which components share state, to the other
// designer assets, a few run-time fields, and two registries that live as
// long as the asset: the named global actions and the cache of scene
// managers (TryGetManager).
//
// Every variable and event field is assigned by the designers; the game
// data only points to them. Operations that use one and find it missing do
// without it. The references are weak handles: the engine context owns the
// assets.
//
// Thread: main thread only.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectId.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeName.h"
#include "engine/rendering/Sprite.h"

namespace vesk {

class BaseCharacterController;
class FeedbacksList;
class LevelList;
class TweakProfile;
class UITheme;
class UsernamesAndFlags;
class VeskBool;
class VeskEvent;
class VeskFloat;
class VeskGameState;
class VeskInt;
class VeskLayerMask;
class VeskLevelState;
class VeskMenuState;
class VeskSceneReference;
class VeskVector2;

class BaseGameData : public engine::Object {
 public:
  using Action = std::function<void()>;

  explicit BaseGameData(std::string name = {}) : engine::Object(std::move(name)) {}

  engine::Handle<VeskGameState> gameState;
  engine::Handle<VeskMenuState> menuState;
  engine::Handle<VeskLevelState> levelState;
  engine::Handle<VeskInt> targetFrameRate;
  engine::Handle<VeskBool> energySaving;
  engine::Handle<VeskInt> winCount;
  engine::Handle<VeskInt> failCount;
  engine::Handle<VeskInt> diamondsOverallCount;
  engine::Handle<VeskInt> diamondsLevelCount;
  engine::Handle<VeskInt> diamondsMultiplicator;
  engine::Handle<VeskEvent> onGameQuit;
  engine::Handle<VeskEvent> onResetData;
  engine::Handle<VeskEvent> onGameStart;
  engine::Handle<VeskEvent> onLevelStart;
  engine::Handle<VeskEvent> onLevelComplete;
  engine::Handle<VeskEvent> onLevelEnd;
  engine::Handle<VeskEvent> onLevelFail;
  engine::Handle<VeskEvent> onLevelLoaded;
  engine::Handle<VeskEvent> onMainMenu;
  engine::Handle<FeedbacksList> feedbacks;
  engine::Handle<VeskBool> screenshakeEnabled;
  engine::Handle<VeskBool> vibrationEnabled;
  engine::Handle<VeskBool> soundEnabled;
  engine::Handle<VeskLayerMask> playerLayerMask;
  engine::Handle<VeskLayerMask> walkableLayerMask;
  engine::Handle<VeskLayerMask> groundLayerMask;
  engine::Handle<VeskInt> levelNumber;
  engine::Handle<VeskFloat> levelDuration;
  engine::Handle<VeskFloat> levelProgression;
  engine::Handle<VeskInt> levelsLoopCount;
  engine::Handle<VeskInt> zoningLevelsCount;
  engine::Handle<VeskBool> isLoadingLevel;
  engine::Handle<VeskBool> canEndLevel;
  engine::Handle<VeskSceneReference> levelCurrentScene;
  engine::Handle<VeskSceneReference> environmentCurrentScene;
  // The active level list; the level list declares it in designer data.
  engine::Handle<LevelList> levels;
  engine::Handle<BaseCharacterController> player;
  engine::Handle<BaseCharacterController> winner;
  engine::Handle<VeskInt> shopPrice;
  engine::Handle<VeskFloat> shopPriceFactor;
  engine::Handle<VeskBool> touchDown;
  engine::Handle<VeskVector2> touchPositionScreen;
  engine::Handle<VeskVector2> touchInitialPositionScreen;
  engine::Handle<VeskVector2> touchPositionViewport;
  engine::Handle<VeskVector2> touchInitialPositionViewport;
  engine::Handle<VeskVector2> touchDeltaPosition;
  engine::Handle<VeskVector2> touchDeltaPositionScreen;
  engine::Handle<VeskEvent> onTouchBegan;
  engine::Handle<VeskEvent> onTouchMoved;
  engine::Handle<VeskEvent> onTouchEnded;
  engine::Handle<VeskBool> skipMainMenu;
  engine::Handle<VeskBool> skipMainMenuOnStartup;
  engine::Handle<vesk::UITheme> UITheme;
  engine::Handle<engine::Sprite> icon;
  engine::Handle<UsernamesAndFlags> usernamesAndFlags;
  engine::Handle<VeskBool> isLoadingRemoteVariables;
  engine::Handle<VeskBool> hasLoadedRemoteVariables;
  engine::Handle<VeskBool> canBendLevel;
  // Stored with the asset: false from the after-first-scene start-up hook,
  // true from the quit notice on. Silences the missing-manager warning.
  bool IsQuitting = false;
  engine::Handle<TweakProfile> tweakProfile;
  // Named actions for the debug menu, in registration order; run time only.
  std::vector<std::pair<std::string, Action>> globalActions;

  static void DeclareFields(engine::FieldListBuilder& f);

  // The cached game-data asset: when none is cached or it no longer exists,
  // the first BaseGameData in memory (none when there is none). Per engine
  // context.
  static BaseGameData* Instance();

  // Run by VeskAssets once the asset and every variable it refers to have
  // loaded. Levels are numbered from 1 and the level loader refuses a
  // smaller number, so a stored level number below 1 (only a damaged or
  // edited settings file holds one) would keep the game from ever playing:
  // it is read as 1, with a warning, and 1 is stored in its place.
  void OnAssetEnabled();

  // gameState's value is Playing (Menu); false without a state variable.
  bool IsPlaying() const;
  bool IsMenu() const;

  // Adds the action unless the name is present: the first one stays.
  void RegisterAction(const std::string& name, Action action);

  // The single active scene component of type T, found once and then served
  // from the cache until that object is destroyed. Several found: the
  // warning "There are " + count + " " + T's name, the first serves. None:
  // the warning "There are no " + T's name (not while quitting), false and
  // null; nothing is cached.
  template <class T>
  bool TryGetManager(T*& manager) {
    if (!_managers) _managers.emplace();
    const std::type_index key(typeid(T));
    if (const auto cached = _managers->find(key); cached != _managers->end()) {
      T* object = dynamic_cast<T*>(engine::Object::Resolve(cached->second));
      if (object == nullptr) {
        _managers->erase(cached);
        return TryGetManager(manager);
      }
      manager = object;
      return true;
    }
    const std::vector<T*> found = engine::FindObjectsOfType<T>(false);
    const std::string& typeName = engine::TypeNameOf<T>();
    if (found.size() >= 2) engine::Log::Warning("There are " + std::to_string(found.size()) + " " + typeName);
    if (found.empty()) {
      if (!IsQuitting) engine::Log::Warning("There are no " + typeName);
      manager = nullptr;
      return false;
    }
    _managers->emplace(key, static_cast<const engine::Object*>(found.front())->Id());
    manager = found.front();
    return true;
  }

 private:
  struct Statics {
    engine::Handle<BaseGameData> instance;
  };

  // Type -> id of the cached manager; absent until the first lookup.
  std::optional<std::unordered_map<std::type_index, engine::ObjectId>> _managers;
};

}  // namespace vesk
