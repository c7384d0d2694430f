// SceneReference: identity by path.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "variables/SceneReference.h"

namespace vesk::testing {
namespace {

TEST(SceneReferenceTest, EqualPathsAreEqualAndHashAlikeWhateverTheirNames) {
  SceneReference a("Levels/L1");
  SceneReference b = a;
  // Only the path counts for equality and hashing, so giving one side a name must change neither.
  b.sceneName = "L1";
  EXPECT_TRUE(a.Equals(b));
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_EQ(std::hash<SceneReference>{}(a), a.GetHashCode());
  // Paths compare case-sensitively.
  EXPECT_FALSE(a.Equals(SceneReference("levels/L1")));
  // The cast selects the pointer overload, where null is simply unequal.
  EXPECT_FALSE(a.Equals(static_cast<const SceneReference*>(nullptr)));
  EXPECT_TRUE(SceneReference().Equals(SceneReference("")));
}

TEST(SceneReferenceTest, MadeFromAPathItHasNoNameAndReadsAsItsPath) {
  const SceneReference reference("Env/Beach");
  EXPECT_EQ(reference.SceneName(), "");
  // Binds through the implicit conversion to the path, so a reference can be passed where a string
  // is expected.
  const std::string& path = reference;
  EXPECT_EQ(path, "Env/Beach");
  EXPECT_EQ(static_cast<const std::string&>(SceneReference()), "");
  EXPECT_EQ(SceneReference().GetHashCode(), 5825211u);
}

}  // namespace
}  // namespace vesk::testing
