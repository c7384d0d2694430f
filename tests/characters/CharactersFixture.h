/*
 * Gives character tests an engine whose frames advance only through Step, and the helpers to fill
 * and change its game data. Derived fixtures create their objects after this constructor has built
 * the engine, and the destructor takes the engine down before console logging returns.
 */
#pragma once
// A fresh engine context with a manual clock for each test, every log line
// captured, and a game-data asset carrying the variables and events the
// characters read and write.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/GameData.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskGameState.h"
#include "variables/VeskInt.h"
#include "variables/VeskVector2.h"

namespace vesk::testing {

class CharactersFixture : public ::testing::Test {
 protected:
  CharactersFixture() {
    // Console output goes off before the engine exists, so startup messages stay out of the test
    // output too.
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
  }
  ~CharactersFixture() override {
    // The engine is reset by hand because members are destroyed only after this body, when the
    // console would already be on again.
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // The duration is per frame, so Step(30) advances half a second and Step(2, 0.25) does the same
  // in two large frames.
  void Step(int frames = 1, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(seconds);
  }

  template <class T>
  engine::Handle<T> Make(const std::string& name) {
    T* asset = engine::Object::Create<T>();
    asset->SetName(name);
    return asset;
  }

  // The game state is left at its initial value, which the characters treat as playing; a test
  // that needs otherwise calls SetGameState before spawning.
  GameData& MakeGameData() {
    GameData* data = engine::Object::Create<GameData>("GameData");
    data->gameState = Make<VeskGameState>("gameState");
    data->onLevelStart = Make<VeskEvent>("onLevelStart");
    data->onLevelComplete = Make<VeskEvent>("onLevelComplete");
    data->onPlayerRespawn = Make<VeskEvent>("onPlayerRespawn");
    data->firstTo = Make<VeskInt>("firstTo");
    data->touchDown = Make<VeskBool>("touchDown");
    data->touchPositionScreen = Make<VeskVector2>("touchPositionScreen");
    data->touchInitialPositionScreen = Make<VeskVector2>("touchInitialPositionScreen");
    data->touchPositionViewport = Make<VeskVector2>("touchPositionViewport");
    data->touchInitialPositionViewport = Make<VeskVector2>("touchInitialPositionViewport");
    data->touchDeltaPosition = Make<VeskVector2>("touchDeltaPosition");
    data->touchDeltaPositionScreen = Make<VeskVector2>("touchDeltaPositionScreen");
    data->onTouchBegan = Make<VeskEvent>("onTouchBegan");
    data->onTouchMoved = Make<VeskEvent>("onTouchMoved");
    data->onTouchEnded = Make<VeskEvent>("onTouchEnded");
    return *data;
  }

  void SetGameState(GameData& data, GameState state) { data.gameState->value(state); }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace vesk::testing
