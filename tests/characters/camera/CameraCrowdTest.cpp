#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CameraKitFixture.h"
#include "characters/camera/BaseCameraFollowCrowdPosition.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::Vector3;
using Members = std::vector<engine::Handle<GameObject>>;

class CameraCrowdTest : public CameraKitFixture {
 protected:
  CameraCrowdTest() {
    GameObject& rig = MakeRig("Crowd camera");
    crowd = rig.AddComponent<BaseCameraFollowCrowdPosition>();
    crowd->targetType = BaseCameraComponent::TargetType::None;
    crowd->smoothTime = 0;
    rig.SetActive(true);
  }

  // Members named by their index, at the given positions.
  Members Place(const std::vector<Vector3>& positions) {
    Members members;
    for (const Vector3& position : positions) {
      GameObject* member = GameObject::Create("Member " + std::to_string(members.size()));
      member->GetTransform().SetPosition(position);
      members.emplace_back(member);
    }
    return members;
  }

  // The members of each cluster, by name.
  std::vector<std::vector<std::string>> ClusterNames() const {
    std::vector<std::vector<std::string>> names;
    for (const Members& cluster : crowd->Clusters()) {
      names.emplace_back();
      for (const auto& member : cluster) names.back().push_back(member->Name());
    }
    return names;
  }

  BaseCameraFollowCrowdPosition* crowd = nullptr;
};

TEST_F(CameraCrowdTest, ClustersChainCloseMembersAndSortLargestFirstStably) {
  struct Case {
    const char* name;
    std::vector<Vector3> positions;
    std::vector<std::vector<std::string>> clusters;
  };
  const std::vector<Case> cases = {
      // Exactly clusterDistance (3) apart does not join.
      {"boundary", {{0, 0, 0}, {3, 0, 0}}, {{"Member 0"}, {"Member 1"}}},
      // A chain of short steps joins members farther apart than the distance.
      {"chain", {{0, 0, 0}, {10, 0, 0}, {2, 0, 0}, {4, 0, 0}}, {{"Member 0", "Member 2", "Member 3"}, {"Member 1"}}},
      // Equal sizes keep the order of their first members.
      {"tie", {{20, 0, 0}, {0, 0, 0}, {21, 0, 0}, {1, 0, 0}}, {{"Member 0", "Member 2"}, {"Member 1", "Member 3"}}},
      // The larger cluster comes first even when it starts later.
      {"larger later", {{20, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
       {{"Member 1", "Member 2", "Member 3"}, {"Member 0"}}},
  };
  for (const Case& c : cases) {
    crowd->targets = Place(c.positions);
    crowd->SortClusters();
    EXPECT_EQ(ClusterNames(), c.clusters) << c.name;
    for (const auto& member : crowd->targets) engine::Object::DestroyImmediate(member.Get());
  }
}

TEST_F(CameraCrowdTest, FollowTypesPickCentreClusterAndExtremes) {
  // Members 0, 2 and 1 chain into the largest cluster; member 3 is alone.
  crowd->targets = Place({{0, 0, 0}, {2, 1, 3}, {1, 0, 2}, {30, 6, 9}});
  crowd->followType = BaseCameraFollowCrowdPosition::FollowType::Center;
  EXPECT_EQ(crowd->GetTargetPosition(), Vector3(33.0f / 4, 7.0f / 4, 14.0f / 4));
  crowd->followType = BaseCameraFollowCrowdPosition::FollowType::Cluster;
  EXPECT_EQ(crowd->GetTargetPosition(), Vector3(1, 1.0f / 3, 5.0f / 3));
  // x and y from the largest cluster, z from the member farthest ahead or behind.
  crowd->followType = BaseCameraFollowCrowdPosition::FollowType::First;
  EXPECT_EQ(crowd->GetTargetPosition(), Vector3(1, 1.0f / 3, 9));
  crowd->followType = BaseCameraFollowCrowdPosition::FollowType::Last;
  EXPECT_EQ(crowd->GetTargetPosition(), Vector3(1, 1.0f / 3, 0));

  Step();
  EXPECT_NEAR(crowd->GetTransform().Position().z, 0, 1e-3);
  crowd->followType = BaseCameraFollowCrowdPosition::FollowType::First;
  Step();
  const Vector3 followed = crowd->GetTransform().Position();
  EXPECT_NEAR(followed.x, 1, 1e-3);
  EXPECT_NEAR(followed.z, 9, 1e-3);
}

TEST_F(CameraCrowdTest, ExtremesAreMeasuredAlongEachMembersOwnAxes) {
  crowd->targets = Place({{0, 0, 5}, {0, 0, 8}, {1, 0, 8}, {2, 0, 8}});
  // Turned half round, member 1 is the last along its own axis (local z -8).
  crowd->targets[1]->GetTransform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
  EXPECT_EQ(crowd->GetFirst(), Vector3(1, 0, 8));  // members 2 and 3 tie: the earlier
  EXPECT_EQ(crowd->GetLast(), Vector3(0, 0, 8));
  EXPECT_EQ(crowd->GetTargetRotation(), engine::Quaternion::identity);
}

TEST_F(CameraCrowdTest, EmptyCrowdDoesNothing) {
  crowd->GetTransform().SetPosition({4, 4, 4});
  EXPECT_FALSE(crowd->CanExecute());
  EXPECT_EQ(crowd->GetClusterCenter(), Vector3());
  EXPECT_EQ(crowd->GetFirst(), Vector3());
  Step();
  EXPECT_EQ(crowd->GetTransform().Position(), Vector3(4, 4, 4));
}

}  // namespace
}  // namespace vesk::testing
