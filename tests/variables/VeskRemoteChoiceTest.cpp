// The remote (A/B) choice of VeskVar<T>::LoadRemoteVar and the reload that
// every enabled variable subscribes to the remote-values update.

#include <memory>
#include <string>
#include <vector>

#include "engine/services/Random.h"
#include "tests/variables/VariablesFixture.h"
#include "variables/RemoteVariablesManager.h"
#include "variables/VeskBool.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"
#include "variables/VeskMenuState.h"
#include "variables/VeskSceneReference.h"
#include "variables/VeskVector2.h"

namespace vesk::testing {
namespace {

using VarType = VeskDataAsset::VeskVarType;

// Always draws `index`, and counts the draws.
class ScriptedRandom : public engine::Random {
 public:
  // The counter belongs to the fixture and is held by reference, so a test can still read it after
  // the generator has been handed over to the services.
  explicit ScriptedRandom(int& draws, int index) : _draws(draws), _index(index) {}
  // Ignores the bounds, so the scripted index must lie within the candidate list of the test; with
  // 1 and the list 3, 5, 7 the choice is 5.
  std::int32_t Range(std::int32_t, std::int32_t) override {
    ++_draws;
    return _index;
  }

 private:
  int& _draws;
  int _index;
};

// All() is the input, candidate lists as JSON by variable name, and Published() the output, the
// text of the value each variable ended up with. The tests set the first, load, and compare value,
// store and second.
class VeskRemoteChoice : public VariablesFixture {
 public:
  void DrawIndex(int index) {
    engine::Services::Current().SetGenerator(std::make_unique<ScriptedRandom>(draws, index));
  }
  template <class V>
  V& Remote(const std::string& name, typename V::ValueType defaultValue = {}) {
    V& variable = Make<V>(name);
    variable.type = VarType::SmartRemote;
    variable._defaultValue = defaultValue;
    return variable;
  }
  static RemoteVariablesManager::Map& All() { return RemoteVariablesManager::allRemoteVariables(); }
  static RemoteVariablesManager::Map& Published() { return RemoteVariablesManager::myRemoteVariables(); }

  int draws = 0;
};

TEST_F(VeskRemoteChoice, WithoutAnEntryTheDefaultStaysAndIsPublished) {
  VeskFloat& speed = Remote<VeskFloat>("speed", 1.5f);
  // Outside the editor enabling also loads, so no explicit Load is needed here.
  speed.OnAssetEnabled();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Remote values not found for speed"));
  EXPECT_EQ(speed.value(), 1.5f);
  EXPECT_EQ(Published()["speed"], "1.5");
  // The default isn't stored as if it had been chosen, so a list that arrives later can still lead
  // to a draw.
  EXPECT_FALSE(Store().HasKey("VeskVarspeed"));
}

TEST_F(VeskRemoteChoice, AFirstLoadDrawsStoresAndPublishesACandidate) {
  DrawIndex(1);
  // The default 1 isn't a candidate, so the 5 at index 1 can only come from the draw.
  All()["lives"] = R"({"values":[3,5,7]})";
  VeskInt& lives = Remote<VeskInt>("lives", 1);
  lives.DebugMode = true;
  lives.Load();
  EXPECT_EQ(lives.value(), 5);
  // The choice is stored so that later loads find it and keep it.
  EXPECT_EQ(Store().GetInt("VeskVarlives"), 5);
  EXPECT_EQ(Published()["lives"], "5");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Choosing 5 for lives"));
  EXPECT_EQ(lives.remoteValues, (std::vector<int>{3, 5, 7}));
  EXPECT_EQ(lives.GetRemoteVariable(), R"({"values":[3,5,7]})");
}

TEST_F(VeskRemoteChoice, CandidateListsWriteEnumerationsAsIntegersAndVectorsAsObjects) {
  VeskMenuState& menu = Make<VeskMenuState>("menu");
  // Inside a candidate list members are numbers, Main 8 and Shop 12, although the store and the
  // published values use their names.
  menu.remoteValues = {MenuState::Main, MenuState::Shop};
  EXPECT_EQ(menu.GetRemoteVariable(), R"({"values":[8,12]})");
  VeskVector2& aim = Make<VeskVector2>("aim");
  EXPECT_TRUE(aim.SetRemoteVariable(R"({"values":[{"x":0.5,"y":-1}]})"));
  EXPECT_EQ(aim.GetRemoteVariable(), R"({"values":[{"x":0.5,"y":-1.0}]})");
}

TEST_F(VeskRemoteChoice, AStoredChoiceStillListedIsKeptWithoutADraw) {
  DrawIndex(0);
  // The scripted index 0 would also give 7, so the value alone can't show that no draw took place;
  // the counter does.
  Store().SetInt("VeskVarlives", 7);
  All()["lives"] = R"({"values":[7,3]})";
  VeskInt& lives = Remote<VeskInt>("lives", 1);
  lives.Load();
  EXPECT_EQ(lives.value(), 7);
  EXPECT_EQ(draws, 0);
}

TEST_F(VeskRemoteChoice, AStoredChoiceNoLongerListedIsDroppedAndRedrawn) {
  DrawIndex(0);
  // This is the float just above 1, which no tolerance hides: it matches neither candidate, its
  // entry is dropped and index 0 draws 1.0.
  Store().SetFloat("VeskVarspeed", 1.0000001f);
  All()["speed"] = R"({"values":[1.0, 2.0]})";
  VeskFloat& speed = Remote<VeskFloat>("speed", 9.0f);
  speed.DebugMode = true;
  speed.Load();
  EXPECT_EQ(speed.value(), 1.0f) << "exact equality: a float off in its last digit is not listed";
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(Store().GetFloat("VeskVarspeed"), 1.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Resetting speed"));
}

TEST_F(VeskRemoteChoice, AStoredChoiceWithAnEmptyListKeepsTheOldValueForThisRun) {
  // Shop isn't in the empty list, so its entry is deleted, but there's nothing to draw in its
  // place. The value already loaded stays in use and is the one published, not the default Main.
  Store().SetString("VeskVarmenu", "Shop");
  All()["menu"] = R"({"values":[]})";
  VeskMenuState& menu = Remote<VeskMenuState>("menu", MenuState::Main);
  menu.Load();
  EXPECT_FALSE(Store().HasKey("VeskVarmenu"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No values for menu"));
  EXPECT_EQ(menu.value(), MenuState::Shop);
  EXPECT_EQ(Published()["menu"], "Shop");
}

TEST_F(VeskRemoteChoice, VectorsAndFlagsUseTheirCandidateForms) {
  DrawIndex(1);
  All()["aim"] = R"({"values":[{"x":1,"y":2},{"x":0.5,"y":-1}]})";
  VeskVector2& aim = Remote<VeskVector2>("aim");
  aim.Load();
  EXPECT_EQ(aim.value().x, 0.5f);
  // What is published is the display text with one decimal, not the "0.5;-1" form of the store.
  EXPECT_EQ(Published()["aim"], "(0.5, -1.0)");

  All()["hard"] = R"({"values":[false,true]})";
  VeskBool& hard = Remote<VeskBool>("hard");
  hard.Load();
  EXPECT_TRUE(hard.value());
  EXPECT_EQ(hard.GetRemoteVariable(), R"({"values":[false,true]})");
  // A new list replaces the old one instead of adding to it.
  EXPECT_TRUE(hard.SetRemoteVariable(R"({"values":[true]})"));
  EXPECT_EQ(hard.remoteValues, (std::vector<bool>{true}));
  // The list must be an object with "values"; a bare array is refused by the return value.
  EXPECT_FALSE(hard.SetRemoteVariable("[true]"));
}

TEST_F(VeskRemoteChoice, SceneReferencesPublishTheNameOfTheReferenceInUse) {
  VeskSceneReference& level = Remote<VeskSceneReference>("level");
  level._defaultValue.scenePath = "Levels/A";
  level._defaultValue.sceneName = "A";
  // Outside play the value read is the default object itself, with its name "A". In play it's a
  // new reference built from the path, whose name is empty, so the same asset publishes two
  // different texts.
  SetPlaying(false);
  level.Load();
  EXPECT_EQ(Published()["level"], "A") << "outside play the default itself is in use";
  SetPlaying(true);
  level.Load();
  EXPECT_EQ(Published()["level"], "") << "in play, a copy made from the default's path";

  DrawIndex(0);
  // A candidate's scene name is dropped in the same way: only the path "Levels/B" reaches the
  // value and the store.
  All()["level"] = R"({"values":[{"scenePath":"Levels/B","sceneName":"B"}]})";
  level.Load();
  EXPECT_EQ(level.value().ScenePath(), "Levels/B");
  EXPECT_EQ(level.value().SceneName(), "");
  EXPECT_EQ(Published()["level"], "");
  EXPECT_EQ(Store().GetString("VeskVarlevel"), "Levels/B");
}

TEST_F(VeskRemoteChoice, AnEntryThatIsNoCandidateListFailsTheReload) {
  All()["lives"] = "not json";
  VeskInt& lives = Remote<VeskInt>("lives", 1);
  // Unlike an absent entry, which is logged and leaves the default, unreadable text throws out of
  // Load to the caller.
  EXPECT_THROW(lives.Load(), std::runtime_error);
}

TEST_F(VeskRemoteChoice, TheUpdateSignalReloadsEveryEnabledVariableOncePerEnable) {
  VeskInt& smart = Make<VeskInt>("smart");
  smart._defaultValue = 1;
  VeskInt& saved = Make<VeskInt>("saved");
  saved.type = VarType::SmartSaved;
  saved.DebugMode = true;
  smart.OnAssetEnabled();
  saved.OnAssetEnabled();
  // Enabling twice subscribes twice, so each later update loads this variable two times.
  saved.OnAssetEnabled();
  smart.value(5);
  // Stored after both enables, which therefore loaded 0; only the update can bring in the 8.
  Store().SetInt("VeskVarsaved", 8);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Loading 0 for saved"), 2);

  RemoteVariablesManager::OnRemoteVariablesUpdate().Raise();

  EXPECT_EQ(smart.value(), 1) << "a Smart variable returns to its default";
  EXPECT_EQ(saved.value(), 8);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Loading 8 for saved"), 2);

  engine::Object::DestroyImmediate(&saved);
  RemoteVariablesManager::OnRemoteVariablesUpdate().Raise();
  // The remaining subscription is that of the other variable; both of the destroyed one's have
  // gone.
  EXPECT_EQ(RemoteVariablesManager::OnRemoteVariablesUpdate().Count(), 1u) << "a destroyed asset's reloads go";
}

TEST_F(VeskRemoteChoice, InTheEditorEnablingSubscribesWithoutLoading) {
  engine::Application::Current().SetEditor(true);
  VeskInt& saved = Make<VeskInt>("saved");
  saved.type = VarType::SmartSaved;
  // Differs from the stored 8, so a load during enabling would show. The subscription is made all
  // the same.
  saved._runtimeValue = 4;
  Store().SetInt("VeskVarsaved", 8);
  saved.OnAssetEnabled();
  EXPECT_EQ(saved._runtimeValue, 4);
  EXPECT_EQ(RemoteVariablesManager::OnRemoteVariablesUpdate().Count(), 1u);
}

}  // namespace
}  // namespace vesk::testing
