#pragma once
// A fresh engine per test with every log line captured, and a generator
// whose draws the test scripts.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"

namespace vesk::testing {

// Integer draws come from `indices` (then the seeded sequence); float draws
// return `value` and record the range asked for.
class ScriptedRandom : public engine::Random {
 public:
  using Random::Random;
  std::deque<std::int32_t> indices;
  float value = 0.0f;
  float lastMin = 0.0f;
  float lastMax = 0.0f;

  std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive) override {
    if (indices.empty()) return Random::Range(minInclusive, maxExclusive);
    const std::int32_t next = indices.front();
    indices.pop_front();
    return next;
  }
  float Range(float minInclusive, float maxInclusive) override {
    lastMin = minInclusive;
    lastMax = maxInclusive;
    return value;
  }
};

class MatchmakingFixture : public ::testing::Test {
 protected:
  MatchmakingFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    auto scripted = std::make_unique<ScriptedRandom>(7);
    random = scripted.get();
    engine::Services::Current().SetGenerator(std::move(scripted));
  }
  ~MatchmakingFixture() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  ScriptedRandom* random = nullptr;
};

}  // namespace vesk::testing
