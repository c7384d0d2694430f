// Loading data assets by name from JSON files, with references between them.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "tests/variables/VariablesFixture.h"
#include "variables/VeskAssets.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"

namespace vesk::testing {
namespace {

// An asset of another folder's kind: it refers to variables and to its own kind.
class Holder : public engine::Object {
 public:
  Holder() : engine::Object("") {}
  engine::Handle<VeskInt> score;
  engine::Handle<Holder> other;
  std::vector<engine::Handle<VeskDataAsset>> all;
  // Counts enable calls, so a test can prove that an asset reached by several routes is enabled
  // once.
  int enables = 0;
  void OnAssetEnabled() { ++enables; }
  // The names given here are the JSON keys the test files use for these fields.
  static void DeclareFields(engine::FieldListBuilder& f) {
    f.Add("score", &Holder::score);
    f.Add("other", &Holder::other);
    f.Add("all", &Holder::all);
  }
};

// Gives each test its own empty asset folder and makes Holder known to the loader. The base
// fixture is constructed first, so the engine context already exists when the folder is set.
class VeskAssetsTest : public VariablesFixture {
 public:
  VeskAssetsTest() {
    // The process id separates test processes running at the same time, and the counter separates
    // fixtures within one process, so no test sees another's files.
    static std::atomic<int> counter{0};
    folder = std::filesystem::temp_directory_path() /
             ("vesk-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    VeskAssets::SetFolder(folder);
    VeskAssets::RegisterClass<Holder>("Holder");
  }
  ~VeskAssetsTest() override {
    std::error_code ec;
    // The error_code overload reports failure without throwing, as an exception leaving a
    // destructor would end the process.
    std::filesystem::remove_all(folder, ec);
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before a
  // test loads it.
  void Write(const std::string& name, const std::string& json) { std::ofstream(folder / (name + ".json")) << json; }

  std::filesystem::path folder;
};

TEST_F(VeskAssetsTest, AFileBecomesAnEnabledAssetKeptUnderItsName) {
  Write("score", R"({"class":"VeskInt","type":1,"_defaultValue":3,"description":"points"})");
  // Stored before the load because the asset reads its saved value when it is enabled. The file's
  // default is 3, so reading 8 proves that the stored value won.
  Store().SetInt("VeskVarscore", 8);
  VeskInt* score = VeskAssets::Load<VeskInt>("score");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->Name(), "score");
  EXPECT_EQ(score->description, "points");
  EXPECT_EQ(score->_defaultValue, 3);
  EXPECT_EQ(score->value(), 8) << "enabled: a SmartSaved variable loaded its stored value";
  // A second load returns the same object and does not build another from the file.
  EXPECT_EQ(VeskAssets::Load("score"), score);
  EXPECT_EQ(VeskAssets::Find<VeskInt>("score"), score);
}

// Loading "a" alone brings in "b", "score" and "onGoal" through their references. As "b" points
// back to "a", the loader must hand out the object already being built, or the cycle would never
// end.
TEST_F(VeskAssetsTest, ReferencesByNameResolveIncludingCyclesAndMissingOnes) {
  Write("score", R"({"class":"VeskInt"})");
  Write("onGoal", R"({"class":"VeskEvent"})");
  Write("a", R"({"class":"Holder","score":{"asset":"score"},"other":{"asset":"b"},
                 "all":[{"asset":"score"},{"asset":"onGoal"},{"asset":"missing"}]})");
  Write("b", R"({"class":"Holder","other":{"asset":"a"}})");

  Holder* a = VeskAssets::Load<Holder>("a");
  ASSERT_NE(a, nullptr);
  Holder* b = VeskAssets::Find<Holder>("b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->score.Get(), VeskAssets::Find<VeskInt>("score"));
  EXPECT_EQ(a->other.Get(), b);
  EXPECT_EQ(b->other.Get(), a);
  ASSERT_EQ(a->all.size(), 3u);
  EXPECT_NE(dynamic_cast<VeskEvent*>(a->all[1].Get()), nullptr);
  // A missing asset leaves an empty handle in its place, so the list keeps its three entries and
  // the later positions do not shift.
  EXPECT_TRUE(a->all[2].IsNone());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Data asset not found: missing"));
  EXPECT_EQ(a->enables, 1);
  EXPECT_EQ(b->enables, 1);
}

TEST_F(VeskAssetsTest, BadFilesAndNamesAreErrorLinesAndNull) {
  Write("broken", R"({"class":"VeskInt",)");
  Write("unknown", R"({"class":"Nope"})");
  Write("score", R"({"class":"VeskInt"})");
  Write("classless", R"({"_defaultValue":2.5})");
  // The brackets balance, so this is well-formed JSON that is refused for its depth of 200 nested
  // arrays alone.
  Write("deep", R"({"class":"Holder","all":)" + std::string(200, '[') + std::string(200, ']') + "}");
  EXPECT_EQ(VeskAssets::Load("broken"), nullptr);
  EXPECT_EQ(VeskAssets::Load("unknown"), nullptr);
  EXPECT_EQ(VeskAssets::Load("nowhere"), nullptr);
  // A name that climbs out of the folder is refused, although "score" itself is a valid asset.
  EXPECT_EQ(VeskAssets::Load("../score"), nullptr);
  EXPECT_EQ(VeskAssets::Load(""), nullptr);
  EXPECT_EQ(VeskAssets::Load("deep"), nullptr);
  EXPECT_EQ(VeskAssets::Load("classless"), nullptr) << "untyped loads need the class";
  EXPECT_EQ(VeskAssets::Load<VeskFloat>("score"), nullptr) << "the file names another class";
  // The eight loads above fail with one error line each. The count is taken before the Find calls
  // below.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 8);
  EXPECT_EQ(VeskAssets::Find("broken"), nullptr);
  EXPECT_EQ(VeskAssets::Find("deep"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Data asset deep nests too deeply"));

  // The earlier untyped failure leaves nothing behind under this name, so a load that knows the
  // type can still succeed.
  VeskFloat* typed = VeskAssets::Load<VeskFloat>("classless");
  ASSERT_NE(typed, nullptr) << "a typed load supplies the class";
  EXPECT_EQ(typed->_defaultValue, 2.5f);
}

// No file is written here: Load finds the object made in code. The name is taken whatever the
// class, so creating a VeskFloat under it gives null, and destroying the asset removes it from
// lookup.
TEST_F(VeskAssetsTest, CodeMadeAssetsShareTheNamesOfLoadedOnes) {
  VeskInt* made = VeskAssets::Create<VeskInt>("lives");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(RemoteVariablesManager::OnRemoteVariablesUpdate().Count(), 1u) << "enabled like a loaded asset";
  EXPECT_EQ(VeskAssets::Load<VeskInt>("lives"), made);
  EXPECT_EQ(VeskAssets::Create<VeskFloat>("lives"), nullptr);
  engine::Object::DestroyImmediate(made);
  EXPECT_EQ(VeskAssets::Find("lives"), nullptr);
}

}  // namespace
}  // namespace vesk::testing
