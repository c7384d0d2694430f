/*
 * Covers how a tuning profile turns variables into text entries and back. Gathering captures the
 * current values, sorted by name; loading parses each text into its variable; JSON and the
 * clipboard carry the entries between profiles. The usual pattern is to set the variables, capture
 * them with Profile, change them and then load, so that a restored value must have come from the
 * profile.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devtools/tuning/TweakProfile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Culture.h"
#include "engine/services/Services.h"
#include "game/GameData.h"
#include "variables/VeskAssets.h"
#include "variables/VeskBool.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"
#include "variables/VeskLevelState.h"
#include "variables/VeskString.h"
#include "variables/VeskVector3.h"

namespace vesk::testing {
namespace {

class TweakProfileTest : public ::testing::Test {
 protected:
  TweakProfileTest() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    data = engine::Object::Create<GameData>("GameData");
    flag = VeskAssets::Create<VeskBool>("Flag");
    count = VeskAssets::Create<VeskInt>("Count");
    speed = VeskAssets::Create<VeskFloat>("Speed");
    title = VeskAssets::Create<VeskString>("Title");
    offset = VeskAssets::Create<VeskVector3>("Offset");
    state = VeskAssets::Create<VeskLevelState>("State");
  }
  ~TweakProfileTest() override {
    // The engine goes down while the console is still silent. The log capture is a member, so it
    // outlives this step.
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }
  // Captures the values at the time of the call, so variables must be set beforehand. The list is
  // deliberately not in name order; the sorted order the tests expect comes from gathering.
  TweakProfile& Profile(const std::string& name) {
    auto* profile = engine::Object::Create<TweakProfile>(name);
    profile->_designVeskVar = {state, speed, flag, offset, title, count};
    profile->GetVeskVariables();
    return *profile;
  }
  // The marker keeps an absent entry apart from one whose value is an empty text.
  std::string ValueOf(const TweakProfile& profile, const std::string& name) const {
    for (const TweakData& entry : profile._data) {
      if (entry.name == name) return entry.value;
    }
    return "<missing>";
  }
  // The values differ from those that the first test writes before loading, so a variable that was
  // not loaded shows up.
  void SetAll() {
    flag->value(true);
    count->value(42);
    speed->value(1.5f);
    title->value("Dive");
    offset->value({1, 2.5f, -3});
    state->value(LevelState::Ending);
  }

  std::unique_ptr<engine::Engine> engine;
  engine::LogCapture log;
  GameData* data = nullptr;
  VeskBool* flag = nullptr;
  VeskInt* count = nullptr;
  VeskFloat* speed = nullptr;
  VeskString* title = nullptr;
  VeskVector3* offset = nullptr;
  VeskLevelState* state = nullptr;
};

TEST_F(TweakProfileTest, CapturesValuesAsTextSortedByNameAndLoadsThemBack) {
  // A decimal-comma device: the stored texts stay culture-free.
  engine::Services::Current().Culture().SetCurrent(*engine::Culture::FromName("de-DE"));
  SetAll();
  TweakProfile& profile = Profile("Fast");
  std::vector<std::string> names;
  for (const TweakData& entry : profile._data) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Count", "Flag", "Offset", "Speed", "State", "Title"}));
  struct Expected {
    const char* name;
    const char* text;
  };
  // Each type has its own text form: a capitalised word for a bool, the member's name for an enum
  // and a small JSON object for a vector. The decimal point stays even under the German culture.
  for (const Expected& e : {Expected{"Flag", "True"}, Expected{"Count", "42"}, Expected{"Speed", "1.5"},
                            Expected{"Title", "Dive"}, Expected{"Offset", R"({"x":1.0,"y":2.5,"z":-3.0})"},
                            Expected{"State", "Ending"}}) {
    EXPECT_EQ(ValueOf(profile, e.name), e.text) << e.name;
  }

  int notices = 0;
  speed->BindListener(VeskCallback<>([&] { ++notices; }));
  flag->value(false);
  count->value(0);
  speed->value(0);
  title->value("");
  offset->value({});
  state->value(LevelState::Startup);
  // Setting speed to 0 above can notify as well, so counting starts again just before Load.
  notices = 0;
  profile.Load();
  EXPECT_TRUE(flag->value());
  EXPECT_EQ(count->value(), 42);
  EXPECT_FLOAT_EQ(speed->value(), 1.5f);
  EXPECT_EQ(title->value(), "Dive");
  EXPECT_EQ(offset->value(), engine::Vector3(1, 2.5f, -3));
  EXPECT_EQ(state->value(), LevelState::Ending);
  EXPECT_EQ(notices, 1) << "a loaded value is announced once";
}

TEST_F(TweakProfileTest, UnreadableStoredValuesLeaveTheirVariables) {
  SetAll();
  TweakProfile& profile = Profile("Broken");
  // The same text goes to six types. Five cannot parse it and keep their values; the string
  // variable accepts it.
  for (TweakData& entry : profile._data) entry.value = "Nonsense";
  profile.Load();
  EXPECT_EQ(state->value(), LevelState::Ending) << "no such member";
  EXPECT_EQ(count->value(), 42);
  EXPECT_FLOAT_EQ(speed->value(), 1.5f);
  EXPECT_TRUE(flag->value());
  EXPECT_EQ(offset->value(), engine::Vector3(1, 2.5f, -3));
  EXPECT_EQ(title->value(), "Nonsense") << "any text is a text";
}

TEST_F(TweakProfileTest, InitSkipsRemoteValuesButEnableLoadsEverything) {
  speed->type = VeskDataAsset::VeskVarType::SmartRemote;
  speed->value(9);
  count->value(9);
  TweakProfile& profile = Profile("Remote");
  // Both captured values are 9 and both variables now hold 1, so each step below shows which of
  // them it loaded.
  speed->value(1);
  count->value(1);
  profile.Init();
  EXPECT_FLOAT_EQ(speed->value(), 1.0f);
  EXPECT_EQ(count->value(), 9);

  // Enable also makes the profile current in the game data, and it loads the remote variable that
  // Init left at 1.
  profile.Enable();
  EXPECT_EQ(data->tweakProfile.Get(), &profile);
  EXPECT_FLOAT_EQ(speed->value(), 9.0f);
  profile.Disable();
  EXPECT_FALSE(data->tweakProfile);
}

TEST_F(TweakProfileTest, GatheringDropsGoneVariablesAndAddsNewOnes) {
  TweakProfile& profile = Profile("Gather");
  // The profile still lists the destroyed variable and has an entry for it; gathering again must
  // drop that entry while adding the new one in sorted place.
  engine::Object::DestroyImmediate(title);
  auto* added = VeskAssets::Create<VeskInt>("Added");
  profile._designVeskVar.emplace_back(added);
  profile.GetVeskVariables();
  std::vector<std::string> names;
  for (const TweakData& entry : profile._data) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Added", "Count", "Flag", "Offset", "Speed", "State"}));
}

TEST_F(TweakProfileTest, JsonFindsItsVariablesByAssetNameAndRefusesDamagedText) {
  SetAll();
  TweakProfile& profile = Profile("Source");
  const std::string json = profile.ToJson();
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(json.rfind(R"({"_data":[{"name":"Count","value":"42","veskVar":{"asset":"Count"},"isVeskEnum":false},)", 0),
            0u)
      << json;

  auto* copy = engine::Object::Create<TweakProfile>("Copy");
  ASSERT_TRUE(copy->ReadJson(json));
  ASSERT_EQ(copy->_data.size(), 6u);
  // Entries are sorted by name, which puts State at index 4. It must be the very same variable
  // object, found again through its asset name.
  EXPECT_EQ(copy->_data[4].veskVar.Get(), state);
  EXPECT_TRUE(copy->_data[4].isVeskEnum);
  EXPECT_EQ(copy->_designVeskVar.size(), 6u);

  // These range from text that is no JSON to a wrong root and wrong types deep inside an entry.
  // The copy already holds six entries, so the count shows that a refused text does not empty or
  // extend them.
  for (const char* damaged : {"not json", "[]", R"({"_data":5})", R"({"_data":[{"name":3}]})",
                              R"({"_data":[7]})", R"({"_data":[{"veskVar":"Count"}]})",
                              R"({"_designVeskVar":[{"asset":1}]})"}) {
    EXPECT_FALSE(copy->ReadJson(damaged)) << damaged;
    EXPECT_EQ(copy->_data.size(), 6u) << damaged;
  }
}

TEST_F(TweakProfileTest, PasteReadsTheClipboardAndIgnoresEmptyOrDamagedText) {
  SetAll();
  const std::string json = Profile("Source").ToJson();
  auto* target = engine::Object::Create<TweakProfile>("Target");
  engine::Clipboard& clipboard = engine::Services::Current().SystemClipboard();
  // The two bad texts come first, while the target is still empty, so an entry taken from either
  // would be noticed.
  clipboard.SetText("");
  target->Paste();
  EXPECT_TRUE(target->_data.empty());
  clipboard.SetText("{broken");
  target->Paste();
  EXPECT_TRUE(target->_data.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The clipboard holds no tweak profile"));
  clipboard.SetText(json);
  target->Paste();
  EXPECT_EQ(target->_data.size(), 6u);
}

}  // namespace
}  // namespace vesk::testing
