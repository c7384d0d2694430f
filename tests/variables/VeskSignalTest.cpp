// VeskSignal: the text notice and the remote-values update.

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/variables/VariablesFixture.h"
#include "variables/VeskSignal.h"

namespace vesk::testing {
namespace {

using Lines = std::vector<std::string>;

class VeskSignalTest : public VariablesFixture {
 public:
  VeskSignal<const std::string&> signal;
  Lines journal;
};

TEST_F(VeskSignalTest, ARaiseCallsTheHandlersPresentAtItsStart) {
  // Declared ahead because the first handler captures it by reference; the real token is filled in
  // below, before anything is raised.
  VeskSignal<const std::string&>::Token second = 0;
  signal.Add([&](const std::string& text) {
    journal.push_back("first " + text);
    // Each raise adds one more handler. The first raise runs none of them, the second runs the one
    // added by the first, and in the end the first handler and two added ones make 3.
    signal.Add([&](const std::string&) { journal.push_back("added"); });
    signal.Remove(second);
  });
  second = signal.Add([&](const std::string&) { journal.push_back("second"); });
  signal.Raise("a");
  signal.Raise("b");
  EXPECT_EQ(journal, (Lines{"first a", "first b", "added"}));
  EXPECT_EQ(signal.Count(), 3u);
}

TEST_F(VeskSignalTest, HandlersOfDestroyedOwnersAreDroppedAndErrorsReachTheRaiser) {
  Target& owner = MakeTarget();
  signal.Add([&](const std::string&) { journal.push_back("owned"); }, &owner);
  signal.Add([&](const std::string&) { throw std::runtime_error("handler failed"); });
  signal.Add([&](const std::string&) { journal.push_back("after"); });
  // The exception ends the walk, so the third handler isn't reached.
  EXPECT_THROW(signal.Raise("x"), std::runtime_error);
  EXPECT_EQ(journal, (Lines{"owned"}));
  engine::Object::DestroyImmediate(&owner.GetGameObject());
  // The owned handler goes with its owner; the two without an owner stay.
  EXPECT_EQ(signal.Count(), 2u);
  journal.clear();
  EXPECT_THROW(signal.Raise("y"), std::runtime_error);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace vesk::testing
