#pragma once
// The characters' fixture with the level state, the menu and level-loaded
// events, a player diver in the game data, and a builder for camera objects.

#include <string>

#include "characters/BaseCharacterController.h"
#include "characters/PlayerInputs.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "tests/characters/CharactersFixture.h"
#include "variables/VeskLevelState.h"

namespace vesk::testing {

class CameraKitFixture : public CharactersFixture {
 protected:
  CameraKitFixture() : data(MakeGameData()) {
    data.levelState = Make<VeskLevelState>("levelState");
    data.onMainMenu = Make<VeskEvent>("onMainMenu");
    data.onLevelLoaded = Make<VeskEvent>("onLevelLoaded");
    SetGameState(data, GameState::Playing);
  }

  // A character at `position` (not yet the game data's player).
  BaseCharacterController& MakeDiver(const std::string& name, const engine::Vector3& position = {}) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform().SetPosition(position);
    object->AddComponent<PlayerInputs>();
    return *object->AddComponent<BaseCharacterController>();
  }

  BaseCharacterController& MakePlayer(const engine::Vector3& position = {}) {
    BaseCharacterController& diver = MakeDiver("Player", position);
    data.player = &diver;
    return diver;
  }

  // An inactive object at `position` with a camera child of field of view
  // `fov`; the caller adds components and activates it.
  engine::GameObject& MakeRig(const std::string& name, const engine::Vector3& position = {}, float fov = 60) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->SetActive(false);
    root->GetTransform().SetPosition(position);
    engine::GameObject* lens = engine::GameObject::Create(name + " lens");
    lens->GetTransform().SetParent(&root->GetTransform(), false);
    lens->AddComponent<engine::Camera>()->SetFieldOfView(fov);
    return *root;
  }

  void SetLevel(LevelState state, bool won = false) {
    data.levelState->value(state);
    data.gameInstance->isLevelWon = won;
  }

  GameData& data;
};

}  // namespace vesk::testing
