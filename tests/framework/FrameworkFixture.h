#pragma once
// A fresh engine context with a manual clock for each test, the console
// printer off and every log line captured; templates built under an inactive
// holder as the game's content does; a game-data asset on request; and
// HookCounter, a component that counts the hooks each copy gets.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/PooledObject.h"
#include "framework/VeskBehavior.h"
#include "game/GameData.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskSceneReference.h"

namespace vesk::testing {

// Counts are per instance and not declared fields, so every copy starts at 0.
class HookCounter : public VeskBehavior {
 public:
  int wakes = 0;
  int enables = 0;
  int disables = 0;

 protected:
  void Wake() override { ++wakes; }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// The component the tests call the base's operations through.
class Spawner : public VeskBehavior {};

class FrameworkFixture : public ::testing::Test {
 protected:
  FrameworkFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
  }
  ~FrameworkFixture() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  void Step(int frames = 1, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(seconds);
  }

  // A template under an inactive holder: its components never wake. Local
  // placement (1, 2, 3), 30 degrees about y, scale 2.
  engine::GameObject* MakeTemplate(const std::string& name, bool pooled, int amount = 1) {
    if (_holder == nullptr) {
      _holder = engine::GameObject::Create("Templates");
      _holder->SetActive(false);
    }
    engine::GameObject* original = engine::GameObject::Create(name);
    original->GetTransform().SetParent(&_holder->GetTransform(), false);
    original->GetTransform().SetLocalPosition({1, 2, 3});
    original->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 30, 0));
    original->GetTransform().SetLocalScale({2, 2, 2});
    original->AddComponent<HookCounter>();
    if (pooled) original->AddComponent<PooledObject>()->amount = amount;
    return original;
  }

  // A game-data asset with the variables the framework reads.
  GameData& MakeGameData() {
    GameData* data = engine::Object::Create<GameData>("GameData");
    data->isLoadingLevel = engine::Object::Create<VeskBool>();
    data->isLoadingLevel->SetName("isLoadingLevel");
    data->levelCurrentScene = engine::Object::Create<VeskSceneReference>();
    data->levelCurrentScene->SetName("levelCurrentScene");
    data->onGameQuit = engine::Object::Create<VeskEvent>();
    data->onGameQuit->SetName("onGameQuit");
    return *data;
  }

  Spawner& MakeSpawner() { return *engine::GameObject::Create("spawner")->AddComponent<Spawner>(); }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;

 private:
  engine::GameObject* _holder = nullptr;
};

}  // namespace vesk::testing
