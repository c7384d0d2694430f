/*
 * Hands out names from a working copy that shrinks with each draw and is refilled once empty, and
 * finds flag images in a dictionary built when the asset is enabled. Flag lookups by region or
 * country name end at one shared fallback, which can itself come up empty, so callers must expect
 * null.
 */
#include "ui/UsernamesAndFlags.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "framework/VeskExtensions.h"
#include "variables/VeskAssets.h"

namespace vesk {

namespace {

const bool kRegistered = [] {
  VeskAssets::RegisterClass<UsernamesAndFlags>("UsernamesAndFlags");
  return true;
}();

}  // namespace

// flagsCountries is not declared, because OnAssetEnabled builds it from the swatches.
void UsernamesAndFlags::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("debug", &UsernamesAndFlags::debug);
  f.Add("userNames", &UsernamesAndFlags::userNames);
  f.Add("flagSwatches", &UsernamesAndFlags::flagSwatches);
}

void UsernamesAndFlags::OnAssetEnabled() {
  for (const FlagSwatch& swatch : flagSwatches) {
    // Checked before the image is made, so the first swatch of a country wins and enabling the
    // asset again creates no second image.
    if (flagsCountries.Find(swatch.country) != nullptr) continue;
    if (engine::Sprite* flag = swatch.MakeSprite()) flagsCountries.Add(swatch.country, flag);
  }
}

std::string UsernamesAndFlags::GetRandomUsername() {
  if (userNames.empty()) {
    if (debug) engine::Log::Warning(kNoUsernameText, this);
    return "";
  }
  // Edits to userNames take effect only here, when a new cycle begins.
  if (_userNames.empty()) _userNames = userNames;
  // The result is used directly as an index, so it must lie below the size: 0, 1 or 2 with three
  // names left.
  const auto index = engine::Random::Current().Range(0, static_cast<std::int32_t>(_userNames.size()));
  // A copy, because the erase below would invalidate a reference into the vector.
  const std::string drawn = _userNames[static_cast<std::size_t>(index)];
  // Removes one occurrence, so a name listed twice is drawn twice per cycle.
  _userNames.erase(std::find(_userNames.begin(), _userNames.end(), drawn));
  return drawn;
}

engine::Sprite* UsernamesAndFlags::GetRandomFlag() const {
  if (!flagsCountries.empty()) return VeskExtensions::GetRandomValue(flagsCountries).Get();
  if (debug) engine::Log::Warning(kNoFlagText, this);
  return nullptr;
}

engine::Sprite* UsernamesAndFlags::GetUserFlag() const {
  return GetFlag(&engine::Services::Current().Culture().CurrentRegion());
}

// Null when the culture gives no region or its display name has no flag.
engine::Sprite* UsernamesAndFlags::FallbackFlag() const {
  const std::optional<engine::Region> fallback = engine::Region::FromName(kFallbackCulture);
  if (!fallback) return nullptr;
  const FlagDictionary::value_type* entry = flagsCountries.Find(fallback->displayName);
  return entry != nullptr ? entry->second.Get() : nullptr;
}

// A region without a flag falls back without a warning, unlike the overload taking a name.
engine::Sprite* UsernamesAndFlags::GetFlag(const engine::Region* region) const {
  if (region == nullptr) return nullptr;
  if (const FlagDictionary::value_type* entry = flagsCountries.Find(region->displayName)) return entry->second.Get();
  return FallbackFlag();
}

engine::Sprite* UsernamesAndFlags::GetFlag(const std::string& countryName) const {
  if (const FlagDictionary::value_type* entry = flagsCountries.Find(countryName)) return entry->second.Get();
  if (const FlagDictionary::value_type* entry = flagsCountries.FindByImageName(countryName)) {
    return entry->second.Get();
  }
  if (debug) engine::Log::Warning(kNoFlagFoundText + countryName, this);
  return FallbackFlag();
}

}  // namespace vesk
