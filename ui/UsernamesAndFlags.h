#pragma once
// The data asset of made-up player names and of flag images by country that
// the game gives to computer opponents. Names are drawn without repetition
// until every name was used; the working list lives in memory only, so each
// run starts a new cycle, and every caller shares the asset's one cycle.
//
// Designer data gives the flags as colour swatches (`flagSwatches`); loading
// the asset turns them into the `flagsCountries` images, in their order.
//
// Thread: main thread only. The engine context owns the asset and the
// images it made.

#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Object.h"
#include "engine/rendering/Sprite.h"
#include "engine/services/Region.h"
#include "ui/FlagDictionary.h"
#include "ui/FlagSwatch.h"

namespace vesk {

class UsernamesAndFlags : public engine::Object {
 public:
  static constexpr const char* kNoUsernameText = "No Username to return!";
  static constexpr const char* kNoFlagText = "No Flag to return!";
  static constexpr const char* kNoFlagFoundText = "No flag found with the country name: ";
  // The culture whose region's flag stands in for a missing one.
  static constexpr const char* kFallbackCulture = "en-US";

  explicit UsernamesAndFlags(std::string name = {}) : engine::Object(std::move(name)) {}

  // Enables the warnings.
  bool debug = false;
  std::vector<std::string> userNames;
  FlagDictionary flagsCountries;
  std::vector<FlagSwatch> flagSwatches;

  static void DeclareFields(engine::FieldListBuilder& f);
  // Adds an image per swatch to `flagsCountries` (a swatch of a country
  // already there, or without stripes, adds nothing).
  void OnAssetEnabled();

  // One name drawn without repetition until every name was used; "" when
  // there are none.
  virtual std::string GetRandomUsername();
  virtual engine::Sprite* GetRandomFlag() const;
  // The flag of the device's current region.
  virtual engine::Sprite* GetUserFlag() const;
  // By the region's display name, else the "en-US" region's; null for no region.
  virtual engine::Sprite* GetFlag(const engine::Region* region) const;
  // By key, else by image name, else the "en-US" region's.
  virtual engine::Sprite* GetFlag(const std::string& countryName) const;

  // The names not yet drawn in the current cycle.
  const std::vector<std::string>& RemainingUserNames() const { return _userNames; }

 private:
  engine::Sprite* FallbackFlag() const;

  std::vector<std::string> _userNames;
};

}  // namespace vesk
