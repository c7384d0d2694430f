#pragma once
// A fresh engine with a game-data asset holding the game state (Playing),
// the diamond multiplier, canEndLevel and a player layer mask (layer 8),
// and characters that record what the endings ask of them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/BaseCharacterController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameData.h"
#include "variables/VeskAssets.h"
#include "variables/VeskBool.h"
#include "variables/VeskGameState.h"
#include "variables/VeskInt.h"
#include "variables/VeskLayerMask.h"

namespace vesk::testing {

// Records the finishes and deaths asked of it instead of acting on them.
class RecordingCharacter : public BaseCharacterController {
 public:
  std::vector<bool> finishes;
  int deaths = 0;
  void LevelFinished(bool endLevel) override { finishes.push_back(endLevel); }
  void Death() override { ++deaths; }
};

class EndingsFixture : public ::testing::Test {
 protected:
  static constexpr int kPlayerLayer = 8;

  EndingsFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    data = engine::Object::Create<GameData>("GameData");
    state = Var<VeskGameState>(data->gameState, "gameState", GameState::Playing);
    multiplier = Var<VeskInt>(data->diamondsMultiplicator, "diamondsMultiplicator", 1);
    canEndLevel = Var<VeskBool>(data->canEndLevel, "canEndLevel", false);
    Var<VeskLayerMask>(data->playerLayerMask, "playerLayerMask", MaskFromBits(1u << kPlayerLayer));
  }
  ~EndingsFixture() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // A character whose collider sits on a child "Body" on `layer`.
  RecordingCharacter& MakeCharacter(int layer = kPlayerLayer, bool isPlayer = true) {
    engine::GameObject* root = engine::GameObject::Create("Character");
    auto* character = root->AddComponent<RecordingCharacter>();
    character->isPlayer = isPlayer;
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->GetTransform().SetParent(&root->GetTransform(), false);
    body->SetLayer(layer);
    body->AddComponent<engine::BoxCollider>();
    return *character;
  }
  static engine::Collider& ColliderOf(const RecordingCharacter& character) {
    return *character.GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::BoxCollider>();
  }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  GameData* data = nullptr;
  VeskGameState* state = nullptr;
  VeskInt* multiplier = nullptr;
  VeskBool* canEndLevel = nullptr;

 private:
  template <class V, class H, class T>
  static V* Var(H& field, const std::string& name, T initial) {
    V* variable = VeskAssets::Create<V>(name);
    variable->_defaultValue = initial;
    variable->ResetRuntimeToDefault();
    field = variable;
    return variable;
  }
};

}  // namespace vesk::testing
