#pragma once
// A follow position whose target position comes from a group of scene
// objects: their mean, the centre of the largest cluster, or that centre with
// the depth of the member farthest ahead or behind. Clusters are chains of
// members closer than `clusterDistance` to one another, rebuilt at every query.
//
// Thread: main thread only.

#include <cstdint>
#include <vector>

#include "characters/camera/BaseCameraFollowPosition.h"
#include "engine/core/GameObject.h"

namespace vesk {

class BaseCameraFollowCrowdPosition : public BaseCameraFollowPosition {
 public:
  enum class FollowType : std::int32_t { Center = 0, Cluster = 1, First = 2, Last = 3 };

  FollowType followType = FollowType::Center;
  // Strictly closer than this joins a cluster.
  float clusterDistance = 3;
  // Filled in the scene or replaced whole by the crowd movement ability.
  std::vector<engine::Handle<engine::GameObject>> targets;

  static void DeclareFields(engine::FieldListBuilder& f);

  bool CanExecute() override;
  engine::Vector3 GetTargetPosition() override;
  // The first member's world rotation; identity for an empty crowd.
  engine::Quaternion GetTargetRotation() override;

  // Mean world position; zero for an empty list (removed members are skipped).
  virtual engine::Vector3 GetCenter(const std::vector<engine::Handle<engine::GameObject>>& objects);
  // Centre of the largest cluster; zero without members.
  virtual engine::Vector3 GetClusterCenter();
  // The member farthest ahead along its own forward axis (ties: the earlier).
  virtual engine::Vector3 GetFirst();
  // The member farthest behind along its own forward axis (ties: the earlier).
  virtual engine::Vector3 GetLast();
  // Rebuilds the clusters, largest first; equal sizes keep their order of making.
  virtual void SortClusters();
  // Grows `cluster` depth first from `object` with every unsorted member
  // strictly closer than clusterDistance.
  virtual void AddCloseTargets(engine::GameObject* object, std::vector<engine::Handle<engine::GameObject>>& cluster);

  const std::vector<std::vector<engine::Handle<engine::GameObject>>>& Clusters() const { return _clusters; }

 private:
  engine::Vector3 GetExtreme(bool farthestAhead);

  std::vector<std::vector<engine::Handle<engine::GameObject>>> _clusters;
  std::vector<engine::Handle<engine::GameObject>> _unsortedTargets;
};

}  // namespace vesk
