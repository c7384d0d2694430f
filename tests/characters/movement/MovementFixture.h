/*
 * Shared base for the movement tests, which works in the order the engine needs. The constructor
 * silences the console, creates the engine, and then sets gravity and the game data. Tests build
 * characters and advance time through Step, and the destructor takes the engine down before the
 * console is turned on again. With gravity at zero, a velocity change comes from the tested code
 * or the test itself.
 */
#pragma once
// A fresh engine for each test with a playing game data, no engine gravity,
// a walkable layer, and a character builder: an input source the test drives,
// a rigid body without gravity, a capsule and a controller.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/BaseCharacterController.h"
#include "characters/BaseInputs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"
#include "variables/VeskGameState.h"
#include "variables/VeskLayerMask.h"

namespace vesk::testing {

// Adds nothing to the base; it gives tests an input component whose values they set themselves.
class TestInputs : public BaseInputs {};

class MovementFixture : public ::testing::Test {
 protected:
  static constexpr int kGroundLayer = 8;
  static constexpr double kStep = 0.02;

  MovementFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    engine::Physics::SetGravity({0, 0, 0});
    data = engine::Object::Create<GameData>("GameData");
    data->gameState = Make<VeskGameState>("gameState");
    data->gameState->value(GameState::Playing);
    data->onLevelStart = Make<VeskEvent>("onLevelStart");
    data->walkableLayerMask = Make<VeskLayerMask>("walkableLayerMask");
    // Layer 8 alone, so the mask is 1 << 8 = 256.
    data->walkableLayerMask->value(MaskFromBits(1u << kGroundLayer));
  }
  ~MovementFixture() override {
    // Destroyed by hand here, so that messages logged during teardown stay off the console too.
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  template <class T>
  static T* Make(const std::string& name) {
    // The raw pointer is handed out without ownership; the fixture never deletes the asset.
    T* asset = engine::Object::Create<T>();
    asset->SetName(name);
    return asset;
  }

  // One frame of one physics step.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(kStep);
  }

  // Plain pointers to one object and its components; they dangle once the object is destroyed.
  struct Character {
    engine::GameObject* object = nullptr;
    TestInputs* inputs = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    BaseCharacterController* controller = nullptr;
  };

  Character MakeCharacter(const std::string& name = "Runner", const engine::Vector3& position = {},
                          bool player = true) {
    Character c;
    c.object = engine::GameObject::Create(name);
    c.object->GetTransform().SetPosition(position);
    c.inputs = c.object->AddComponent<TestInputs>();
    c.body = c.object->AddComponent<engine::Rigidbody>();
    c.body->SetUseGravity(false);
    c.capsule = c.object->AddComponent<engine::CapsuleCollider>();
    c.controller = c.object->AddComponent<BaseCharacterController>();
    // Set after the controller is added but before the first step, so anything that reads it
    // during Wake sees the default.
    c.controller->isPlayer = player;
    return c;
  }

  void SetPlaying(bool playing) { data->gameState->value(playing ? GameState::Playing : GameState::Menu); }

  // Declared before the engine, so it exists first and also captures what is logged while the
  // engine is created.
  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  GameData* data = nullptr;
};

}  // namespace vesk::testing
