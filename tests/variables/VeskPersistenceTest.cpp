// Stored forms of the thirteen variable classes, their read-back (including
// the rejected forms), Load by restore type, and the data reset sequence.

#include <functional>
#include <string>
#include <vector>

#include "engine/services/Culture.h"
#include "tests/variables/VariablesFixture.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskGameState.h"
#include "variables/VeskGameplayState.h"
#include "variables/VeskInt.h"
#include "variables/VeskLayerMask.h"
#include "variables/VeskLevelState.h"
#include "variables/VeskMenuState.h"
#include "variables/VeskSceneObject.h"
#include "variables/VeskSceneReference.h"
#include "variables/VeskString.h"
#include "variables/VeskVector2.h"
#include "variables/VeskVector3.h"

namespace vesk::testing {
namespace {

using VarType = VeskDataAsset::VeskVarType;

// Raw entries go in under "VeskVar" plus the variable's name and a Load pulls them into a
// variable; in the other direction a value is assigned and Entry shows which kind of entry it
// left. Values are compared as text, so one table can hold classes of different value types.
class VeskPersistence : public VariablesFixture {
 public:
  // A SmartSaved variable named `name` loaded from whatever the store holds.
  template <class V>
  V& Loaded(const std::string& name, typename V::ValueType defaultValue = {}) {
    // Type and default must be in place before Load runs: the type decides whether the key is read
    // at all, and the default is what an absent or rejected entry turns into.
    V& variable = Make<V>(name);
    variable.type = VarType::SmartSaved;
    variable._defaultValue = defaultValue;
    variable.Load();
    return variable;
  }
  // The store's entry as "<kind>:<value>".
  std::string Entry(const std::string& key) {
    // Asked first so that an absent key has a form of its own and can't be confused with an entry
    // of some kind.
    if (!Store().HasKey(key)) return "missing";
    // Probe the kind by reading with two different defaults.
    if (Store().GetInt(key, 1) == Store().GetInt(key, 2)) return "int:" + std::to_string(Store().GetInt(key));
    // A read of the wrong kind hands back the default it was given, so the two calls differ (1 and
    // 2), while a matching entry gives the same number twice. A stored float of 1.0 still passes,
    // since both reads then give 1.
    if (Store().GetFloat(key, 1) == Store().GetFloat(key, 2)) {
      // The invariant culture keeps the decimal point in the expected texts whatever culture a
      // test has made current, and "R" prints the digits needed to tell the float from its
      // neighbours.
      return "float:" + engine::Culture::Invariant().ToString(Store().GetFloat(key), "R");
    }
    return "text:" + Store().GetString(key);
  }
};

// Writes one value while playing and reads it back into a fresh variable.
struct RoundTrip {
  // Shown by the trace when a case fails, as all cases run inside one test.
  const char* name;
  // Must name its variable "x", because the test looks under VeskVarx. The assignment alone has to
  // save; no separate save call follows.
  std::function<void(VeskPersistence&)> write;
  // The expected result of Entry, so it fixes the kind of the entry as well as its value.
  const char* stored;
  // Builds a second variable on the same key, so the text can only come from the store and not
  // from the writer's memory.
  std::function<std::string(VeskPersistence&)> readBack;
  const char* readText;
};

// Some rows pin down conversions that are easy to break. The mask 0x80000005 is 2147483653
// unsigned but goes into a signed entry as 2147483653 - 4294967296 = -2147483643, and must come
// back unsigned. An enumeration is stored by name, but the value 9 has no member, so its decimal
// digits are stored instead.
std::vector<RoundTrip> RoundTrips() {
  return {
      {"Bool", [](auto& t) { t.template Make<VeskBool>("x").value(true); }, "int:1",
       [](auto& t) { return t.template Loaded<VeskBool>("x").GetStringValue(); }, "True"},
      {"Int", [](auto& t) { t.template Make<VeskInt>("x").value(-7); }, "int:-7",
       [](auto& t) { return t.template Loaded<VeskInt>("x").GetStringValue(); }, "-7"},
      {"Float", [](auto& t) { t.template Make<VeskFloat>("x").value(2.5f); }, "float:2.5",
       [](auto& t) { return t.template Loaded<VeskFloat>("x").GetStringValue(); }, "2.5"},
      {"String", [](auto& t) { t.template Make<VeskString>("x").value("a;b"); }, "text:a;b",
       [](auto& t) { return t.template Loaded<VeskString>("x").GetStringValue(); }, "a;b"},
      {"LayerMask", [](auto& t) { t.template Make<VeskLayerMask>("x").value(MaskFromBits(0x80000005u)); },
       "int:-2147483643",
       [](auto& t) { return std::to_string(MaskBits(t.template Loaded<VeskLayerMask>("x").value())); }, "2147483653"},
      {"Vector2", [](auto& t) { t.template Make<VeskVector2>("x").value({1.5f, -0.25f}); }, "text:1.5;-0.25",
       [](auto& t) {
         // Both parts are exact in binary, so the six decimals of to_string show any change.
         const auto v = t.template Loaded<VeskVector2>("x").value();
         return std::to_string(v.x) + " " + std::to_string(v.y);
       },
       "1.500000 -0.250000"},
      {"Vector3SevenDigits", [](auto& t) { t.template Make<VeskVector3>("x").value({123.456789f, 0.1f, -3.0f}); },
       "text:123.4568;0.1;-3",
       [](auto& t) {
         // Vector parts are stored with seven significant digits, so 123.456789 comes back as
         // 123.4568. The loss is part of the stored form, which is why the expected text isn't the
         // number that was written.
         const auto v = t.template Loaded<VeskVector3>("x").value();
         return engine::Culture::Invariant().ToString(v.x, "R") + " " + std::to_string(v.z);
       },
       "123.4568 -3.000000"},
      {"GameState", [](auto& t) { t.template Make<VeskGameState>("x").value(GameState::Menu); }, "text:Menu",
       [](auto& t) { return t.template Loaded<VeskGameState>("x").GetStringValue(); }, "Menu"},
      {"GameplayState", [](auto& t) { t.template Make<VeskGameplayState>("x").value(GameplayState::BotAim); },
       "text:BotAim", [](auto& t) { return t.template Loaded<VeskGameplayState>("x").GetStringValue(); }, "BotAim"},
      {"LevelStateWithoutMember", [](auto& t) { t.template Make<VeskLevelState>("x").value(static_cast<LevelState>(9)); },
       "text:9", [](auto& t) { return t.template Loaded<VeskLevelState>("x").GetStringValue(); }, "9"},
      {"SceneReference", [](auto& t) { t.template Make<VeskSceneReference>("x").value(SceneReference("Levels/L1")); },
       "text:Levels/L1",
       [](auto& t) { return t.template Loaded<VeskSceneReference>("x").value().ScenePath(); }, "Levels/L1"},
  };
}

TEST_F(VeskPersistence, EveryClassWritesItsFormAndReadsItBack) {
  for (const RoundTrip& c : RoundTrips()) {
    SCOPED_TRACE(c.name);
    // Each case uses the same key, so an entry left by the case before could pass for the result
    // of this write.
    Store().DeleteAll();
    c.write(*this);
    EXPECT_EQ(Entry("VeskVarx"), c.stored);
    // A fresh variable of the same name (the first one is renamed away).
    if (auto* first = dynamic_cast<VeskDataAsset*>(engine::Object::FindAllObjectsOfType<VeskDataAsset>().back())) {
      // Only the name changes. The entry stays under VeskVarx, where the reading variable must
      // find it, and the writer no longer lays claim to that key.
      first->SetName("old");
    }
    EXPECT_EQ(c.readBack(*this), c.readText);
  }
}

TEST_F(VeskPersistence, RejectedStoredFormsLoadTheDefault) {
  // The entry is of the right kind, so this isn't a fall-back. The default is true on purpose: a
  // false result can only come from the stored 2.
  Store().SetInt("VeskVarb", 2);
  EXPECT_FALSE(Loaded<VeskBool>("b", true).value()) << "only 1 reads as true";

  const engine::Vector2 fallback{4, 5};
  // The count of parts is checked before any part is used, so three parts for a two-part vector
  // give the whole default (4, 5) and not (1, 2).
  Store().SetString("VeskVarv1", "1;2;3");
  EXPECT_EQ(Loaded<VeskVector2>("v1", fallback).value().x, 4.0f) << "one part too many";
  // Two parts are the right count, so the text is accepted and each part is read by itself: x
  // becomes 1.5, and y becomes 0, not the default's 5.
  Store().SetString("VeskVarv2", "1.5;abc");
  const engine::Vector2 partly = Loaded<VeskVector2>("v2", fallback).value();
  EXPECT_EQ(partly.x, 1.5f);
  EXPECT_EQ(partly.y, 0.0f) << "a part that is no number reads as 0";
  // The opposite miscount: two parts for a vector of three. Z stays 9 because nothing of the text
  // is taken over.
  Store().SetString("VeskVarv3", "1;2");
  EXPECT_EQ(Loaded<VeskVector3>("v3", {7, 8, 9}).value().z, 9.0f);

  // The default Game differs from both Main and Shop, so each of the three results shows whether
  // the text was understood or refused.
  Store().SetString("VeskVarm1", "Main");
  EXPECT_EQ(Loaded<VeskMenuState>("m1", MenuState::Game).value(), MenuState::Main);
  Store().SetString("VeskVarm2", "main");
  EXPECT_EQ(Loaded<VeskMenuState>("m2", MenuState::Game).value(), MenuState::Game) << "letter case counts";
  // Digits are read as the member's number, and 12 is Shop. This is the counterpart of storing
  // digits for a value without a member.
  Store().SetString("VeskVarm3", "12");
  EXPECT_EQ(Loaded<VeskMenuState>("m3", MenuState::Game).value(), MenuState::Shop) << "a decimal number is accepted";

  // A path of nothing but white space counts as no path, so the default reference is used and its
  // path is Main.
  Store().SetString("VeskVarr", "  \t");
  VeskSceneReference& r = Loaded<VeskSceneReference>("r", SceneReference("Main"));
  EXPECT_EQ(r.value().ScenePath(), "Main");

  // Scene objects are stored as JSON, not as a plain number or text. Text that can't be parsed
  // leaves the variable holding no object and is logged as an error; Load doesn't throw.
  Store().SetString("VeskVaro", "not json");
  VeskSceneObject& o = Make<VeskSceneObject>("o");
  o.type = VarType::SmartSaved;
  o.Load();
  EXPECT_FALSE(o.value().Exists());
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1) << "an unreadable general form is reported";
}

// A value of another type under a variable's key (a damaged or edited
// file) reads as the variable's default, for every class, with a warning
// that names the key; a missing key stays silent.
TEST_F(VeskPersistence, AStoredValueOfAnotherTypeReadsAsTheDefault) {
  struct Case {
    const char* name;
    // Puts one entry under VeskVarw; it runs after the store has been emptied, so that entry is
    // the only one.
    std::function<void()> store;
    std::function<std::string(VeskPersistence&)> load;  // the loaded value's text
    // Where the stored value would have converted to the same text, as with "1" for a Bool whose
    // default is true, this text proves nothing by itself and the warning has to tell the two
    // apart.
    const char* defaultText;
    // The middle of the warning. For the first case the full line is "The saved value under
    // VeskVarw is not an integer; w reads its default".
    const char* what;
  };
  // The inner lambdas run long after these helpers return, hence the captures by value. They take
  // no fixture and go through the current store, which has to be the one Store() gives.
  const auto text = [](const char* t) { return [t] { engine::SettingsStore::Current().SetString("VeskVarw", t); }; };
  const auto real = [](float f) { return [f] { engine::SettingsStore::Current().SetFloat("VeskVarw", f); }; };
  const auto integer = [](int i) { return [i] { engine::SettingsStore::Current().SetInt("VeskVarw", i); }; };
  const std::vector<Case> cases = {
      {"Int as text", text("7"), [](auto& t) { return t.template Loaded<VeskInt>("w", 1).GetStringValue(); }, "1",
       "is not an integer"},
      {"Int as float", real(3.0f), [](auto& t) { return t.template Loaded<VeskInt>("w", 1).GetStringValue(); }, "1",
       "is not an integer"},
      {"Bool as text", text("1"), [](auto& t) { return t.template Loaded<VeskBool>("w", true).GetStringValue(); },
       "True", "is not an integer"},
      {"Float as text", text("2.5"), [](auto& t) { return t.template Loaded<VeskFloat>("w", 4.0f).GetStringValue(); },
       "4", "is not a float"},
      {"LayerMask as float", real(1.0f),
       [](auto& t) { return std::to_string(MaskBits(t.template Loaded<VeskLayerMask>("w", MaskFromBits(6)).value())); },
       "6", "is not an integer"},
      {"String as int", integer(5), [](auto& t) { return t.template Loaded<VeskString>("w", "dflt").GetStringValue(); },
       "dflt", "is not a text"},
      {"Vector2 as int", integer(5),
       [](auto& t) { return std::to_string(t.template Loaded<VeskVector2>("w", {4, 5}).value().y); }, "5.000000",
       "is not a text"},
      {"Vector3 with two parts", text("1;2"),
       [](auto& t) { return std::to_string(t.template Loaded<VeskVector3>("w", {7, 8, 9}).value().z); }, "9.000000",
       "is not a vector of 3 numbers"},
      {"enum as int", integer(2),
       [](auto& t) { return t.template Loaded<VeskMenuState>("w", MenuState::Game).GetStringValue(); }, "Game",
       "is not a text"},
      {"enum unknown name", text("main"),
       [](auto& t) { return t.template Loaded<VeskGameState>("w", GameState::Menu).GetStringValue(); }, "Menu",
       "names no member and is no number"},
      {"SceneReference as int", integer(1),
       [](auto& t) { return t.template Loaded<VeskSceneReference>("w", SceneReference("Main")).value().ScenePath(); },
       "Main", "is not a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case creates its own variable "w"; renaming what earlier cases left keeps a single
    // asset on that name.
    for (VeskDataAsset* old : engine::Object::FindAllObjectsOfType<VeskDataAsset>()) old->SetName("old");
    Store().DeleteAll();
    c.store();
    // Cleared after the entry is written and before the load, so what is counted below comes from
    // the load alone.
    log.Clear();
    EXPECT_EQ(c.load(*this), c.defaultText);
    // Exactly one: a load that read the entry twice and warned each time would fail here.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        std::string("The saved value under VeskVarw ") + c.what + "; w reads its default"),
              1);
  }
  // A missing key and an entry of the wrong kind both give the default, so the log is the only
  // thing that separates them. It still holds the last case's warning and must be cleared too.
  Store().DeleteAll();
  log.Clear();
  for (VeskDataAsset* old : engine::Object::FindAllObjectsOfType<VeskDataAsset>()) old->SetName("old");
  EXPECT_EQ(Loaded<VeskInt>("w", 3).value(), 3);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0) << "a missing key is no fault";
}

TEST_F(VeskPersistence, VectorsUseTheCurrentNumberFormatBothWays) {
  auto& cultures = engine::Services::Current().Culture();
  // French writes the decimal separator as a comma. The parts are joined by a semicolon, so
  // "1,5;2" still splits into two parts.
  cultures.SetCurrent(*engine::Culture::FromName("fr-FR"));
  Make<VeskVector2>("v").value({1.5f, 2.0f});
  EXPECT_EQ(Store().GetString("VeskVarv"), "1,5;2");
  EXPECT_EQ(Loaded<VeskVector2>("v").value().x, 1.5f) << "read back under the same format";
  cultures.SetCurrent(engine::Culture::Invariant());
  // Only inequality is tested: the point is that the stored text carries no mark of its format,
  // not which number the other format makes of it.
  EXPECT_NE(Loaded<VeskVector2>("v").value().x, 1.5f) << "under another format the text means something else";
}

TEST_F(VeskPersistence, LoadRestoresByTypeAndNeverNotifiesOrWrites) {
  Store().SetInt("VeskVarsaved", 7);
  Store().SetInt("VeskVarsmart", 7);
  VeskInt& saved = Make<VeskInt>("saved");
  saved.type = VarType::SmartSaved;
  saved._defaultValue = 1;
  VeskInt& smart = Make<VeskInt>("smart");
  smart._defaultValue = 1;
  int calls = 0;
  // Bound before the load so that a notification would be counted, and the debug flag is set so
  // that the load leaves a line in the log.
  saved.BindListener([&] { ++calls; });
  saved.DebugMode = true;

  saved.Load();
  smart.Load();

  EXPECT_EQ(saved.value(), 7);
  // The saved value is kept beside the runtime value, and a load sets both.
  EXPECT_EQ(saved.SavedValue().value, 7);
  EXPECT_EQ(smart.value(), 1) << "a Smart variable ignores its key";
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Loading 7 for saved"));
  // The runtime value is 7 by now. A second load without the key must bring back the default 1 and
  // not leave the 7 from the first.
  Store().DeleteKey("VeskVarsaved");
  saved.Load();
  EXPECT_EQ(saved.value(), 1) << "missing key: the default";
  // Falling back on the default doesn't create an entry, so a later change of the default still
  // takes effect.
  EXPECT_FALSE(Store().HasKey("VeskVarsaved"));
}

TEST_F(VeskPersistence, TypedClassesWriteWhateverTheTypeTheGeneralFormSkipsSmart) {
  VeskInt& smart = Make<VeskInt>("smartInt");
  // The type governs reading, not writing, for this class: a Smart integer leaves an entry that
  // its own Load would ignore.
  smart.value(3);
  EXPECT_EQ(Store().GetInt("VeskVarsmartInt"), 3);

  engine::GameObject* diver = engine::GameObject::Create("Diver");
  VeskSceneObject& object = Make<VeskSceneObject>("object");
  object.value(diver);
  EXPECT_FALSE(Store().HasKey("VeskVarobject")) << "Smart: the general form writes nothing";

  // The same object is assigned again after the switch, so the type alone accounts for the entry
  // that now appears.
  object.type = VarType::SmartSaved;
  object.DebugMode = true;
  object.value(diver);
  // The object is stored by its packed id, not by name or content.
  EXPECT_EQ(Store().GetString("VeskVarobject"),
            "{\"value\":{\"objectId\":" + std::to_string(diver->Id().Packed()) + "}}");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Saving " + diver->ToString() + " for object"));
  // Frees the name for a second variable while the entry stays under the old key for it to read.
  object.SetName("first");
  VeskSceneObject& again = Make<VeskSceneObject>("object");
  again.type = VarType::SmartSaved;
  again.Load();
  EXPECT_EQ(again.value().Get(), diver) << "within the run the holder's reference reads back";
}

// Repeated saves reuse what they resolved in the store; each step below
// could leave that stale, and the next save must still land under the
// variable's current key, with the right kind.
TEST_F(VeskPersistence, RepeatedSavesFollowRenamesAndAnEmptiedOrReloadedStore) {
  // Two variables of different kinds, so a save that reached the wrong remembered entry would show
  // up as a wrong kind or value.
  VeskInt& lives = Make<VeskInt>("lives");
  VeskFloat& speed = Make<VeskFloat>("speed");
  lives.value(1);
  speed.value(0.5f);
  // The second save of the same variable is the first that can reuse what an earlier one resolved.
  lives.value(2);
  EXPECT_EQ(Entry("VeskVarlives"), "int:2");

  // The key follows the name, so the next save must resolve again. Reusing the old entry would
  // turn VeskVarlives into 3 and leave the new key missing.
  lives.SetName("livesLeft");
  lives.value(3);
  EXPECT_EQ(Entry("VeskVarlivesLeft"), "int:3");
  EXPECT_EQ(Entry("VeskVarlives"), "int:2") << "the old key keeps its last value";

  // Here the name is unchanged and the entry has gone from under it; the save has to create it
  // again.
  Store().DeleteKey("VeskVarlivesLeft");
  lives.value(4);
  EXPECT_EQ(Entry("VeskVarlivesLeft"), "int:4");

  // Both variables lose their entries at once, and each must recover by itself on its next save.
  Store().DeleteAll();
  lives.value(5);
  speed.value(1.5f);
  EXPECT_EQ(Entry("VeskVarlivesLeft"), "int:5");
  EXPECT_EQ(Entry("VeskVarspeed"), "float:1.5");

  Store().Load();  // an in-memory store reloads empty
  speed.value(2.5f);
  EXPECT_EQ(Entry("VeskVarspeed"), "float:2.5");
  // Only speed was written since the reload, so an entry of lives would mean that old content had
  // survived.
  EXPECT_EQ(Store().Count(), 1u);
}

TEST_F(VeskPersistence, SceneReferenceRuntimeIsAFreshReferenceFromTheDefaultsPath) {
  VeskSceneReference& r = Make<VeskSceneReference>("level");
  r._defaultValue.scenePath = "Levels/L2";
  r._defaultValue.sceneName = "L2";
  // The variable is Smart, so Load builds the runtime reference from the default. Only the path is
  // carried over, which leaves the scene name empty although the default has "L2".
  r.Load();
  EXPECT_EQ(r.value().ScenePath(), "Levels/L2");
  EXPECT_EQ(r.value().SceneName(), "");
  // Copying back replaces the whole default, so its scene name is lost as well.
  r.SetDefaultToSavedValue();
  EXPECT_EQ(r._defaultValue.ScenePath(), "Levels/L2");
  EXPECT_EQ(r._defaultValue.SceneName(), "");
}

TEST_F(VeskPersistence, DeleteAndSetDefaultToSavedValue) {
  Store().SetInt("VeskVarlevel", 12);
  VeskInt& level = Loaded<VeskInt>("level", 1);
  // The default goes from 1 to the 12 that was loaded; Delete then removes the entry.
  level.SetDefaultToSavedValue();
  EXPECT_EQ(level._defaultValue, 12);
  level.Delete();
  EXPECT_FALSE(Store().HasKey("VeskVarlevel"));
}

// What the game-wide reset does: empty the store, then for every asset that
// is not an event: ResetRuntimeToDefault, Load, Dispatch.
TEST_F(VeskPersistence, TheDataResetSequenceGivesCallbacksTheDefaultsAndWritesNothing) {
  VeskInt& level = Loaded<VeskInt>("level", 1);
  // Leaves 5 as both the runtime value and the entry, so the reset has something to undo in each
  // place.
  level.value(5);
  VeskMenuState& menu = Loaded<VeskMenuState>("menu", MenuState::Main);
  menu.value(MenuState::Shop);
  VeskEvent& onReset = Make<VeskEvent>("onReset");
  std::vector<std::string> seen;
  level.BindListener(VeskInt::CallbackT([&](int v) { seen.push_back("level " + std::to_string(v)); }));
  menu.OnStringValueChanged.Add([&](const std::string& text) { seen.push_back("menu " + text); });
  onReset.BindListener([&] { seen.push_back("event"); });

  // Must come first: with the entry still there, the Load below would bring back 5 and the
  // callbacks would hear the old value.
  Store().DeleteAll();
  for (VeskDataAsset* asset : engine::Object::FindAllObjectsOfType<VeskDataAsset>()) {
    // Dispatching an event runs its listeners, so without this the reset would set off every event
    // in the game and "event" would appear in the list.
    if (dynamic_cast<VeskEvent*>(asset) != nullptr) continue;
    asset->ResetRuntimeToDefault();
    asset->Load();
    asset->Dispatch();
  }

  // Level comes before menu because the assets are found in the order they were made. Each is
  // heard once: resetting and loading are silent and only Dispatch notifies.
  EXPECT_EQ(seen, (std::vector<std::string>{"level 1", "menu Main"}));
  // Dispatch notifies without the save that an assignment would add, so the store stays empty.
  EXPECT_EQ(Store().Count(), 0u);
}

}  // namespace
}  // namespace vesk::testing
