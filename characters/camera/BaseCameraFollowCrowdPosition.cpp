/*
 * Turns a list of scene objects into one point for the position follower it extends. The cluster
 * modes call GetClusterCenter, which has SortClusters regroup the list and then averages the
 * largest group. SortClusters seeds groups from _unsortedTargets, and AddCloseTargets recursively
 * moves neighbours out of that shared list, so a member ends in one cluster.
 */
#include "characters/camera/BaseCameraFollowCrowdPosition.h"

#include <algorithm>

namespace vesk {

namespace {

bool Contains(const std::vector<engine::Handle<engine::GameObject>>& list, const engine::GameObject* object) {
  return std::any_of(list.begin(), list.end(),
                     [object](const engine::Handle<engine::GameObject>& entry) { return entry.Get() == object; });
}

}  // namespace

void BaseCameraFollowCrowdPosition::DeclareFields(engine::FieldListBuilder& f) {
  BaseCameraFollowPosition::DeclareFields(f);
  f.Add("followType", &BaseCameraFollowCrowdPosition::followType);
  f.Add("clusterDistance", &BaseCameraFollowCrowdPosition::clusterDistance);
  f.Add("targets", &BaseCameraFollowCrowdPosition::targets);
}

bool BaseCameraFollowCrowdPosition::CanExecute() {
  // The base check still looks at the inherited target, so a crowd without one acts only when
  // showTarget is off or targetType is None.
  if (targets.empty()) return false;
  return BaseCameraFollowPosition::CanExecute();
}

engine::Vector3 BaseCameraFollowCrowdPosition::GetTargetPosition() {
  switch (followType) {
    case FollowType::Center:
      return GetCenter(targets);
    case FollowType::Cluster:
      return GetClusterCenter();
    case FollowType::First: {
      const engine::Vector3 center = GetClusterCenter();
      // Depth comes from the whole crowd, not just the largest cluster: a cluster centre of (1, 0,
      // 5) and a first member at (8, 0, 20) give (1, 0, 20).
      return {center.x, center.y, GetFirst().z};
    }
    case FollowType::Last: {
      const engine::Vector3 center = GetClusterCenter();
      return {center.x, center.y, GetLast().z};
    }
  }
  return {};
}

engine::Quaternion BaseCameraFollowCrowdPosition::GetTargetRotation() {
  if (targets.empty() || !targets.front()) return engine::Quaternion::identity;
  return targets.front()->GetTransform().Rotation();
}

engine::Vector3 BaseCameraFollowCrowdPosition::GetCenter(const std::vector<engine::Handle<engine::GameObject>>& objects) {
  engine::Vector3 sum;
  int count = 0;
  for (const auto& entry : objects) {
    const engine::GameObject* object = entry.Get();
    if (object == nullptr) continue;
    sum += object->GetTransform().Position();
    ++count;
  }
  // Dividing by the live count keeps removed entries from pulling the mean toward zero: z values 2
  // and 6 plus a removed entry give 8 / 2 = 4.
  return count == 0 ? engine::Vector3{} : sum / static_cast<float>(count);
}

void BaseCameraFollowCrowdPosition::SortClusters() {
  if (targets.empty()) return;
  _clusters.clear();
  _unsortedTargets = targets;
  for (const auto& entry : targets) {
    if (_unsortedTargets.empty()) break;
    engine::GameObject* object = entry.Get();
    if (object == nullptr || !Contains(_unsortedTargets, object)) continue;
    std::vector<engine::Handle<engine::GameObject>> cluster{entry};
    // Erases every entry for this object, so one listed twice counts once in its cluster.
    std::erase_if(_unsortedTargets, [object](const auto& other) { return other.Get() == object; });
    AddCloseTargets(object, cluster);
    _clusters.push_back(std::move(cluster));
  }
  std::stable_sort(_clusters.begin(), _clusters.end(),
                   [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

void BaseCameraFollowCrowdPosition::AddCloseTargets(engine::GameObject* object,
                                                    std::vector<engine::Handle<engine::GameObject>>& cluster) {
  if (_unsortedTargets.empty() || object == nullptr) return;
  // Iterated as a copy because the loop and its recursive calls erase from _unsortedTargets, which
  // would invalidate iterators into it.
  const std::vector<engine::Handle<engine::GameObject>> snapshot = _unsortedTargets;
  const engine::Vector3 origin = object->GetTransform().Position();
  for (const auto& entry : snapshot) {
    engine::GameObject* other = entry.Get();
    // A recursive call may already have taken this snapshot entry.
    if (other == nullptr || Contains(cluster, other)) continue;
    // Distance is measured from the object being expanded, not the seed. With clusterDistance 3
    // and members at z 0, 2 and 4, the first takes the second and the second takes the third,
    // although the ends are 4 apart.
    if (engine::Vector3::Distance(origin, other->GetTransform().Position()) >= clusterDistance) continue;
    cluster.push_back(entry);
    std::erase_if(_unsortedTargets, [other](const auto& unsorted) { return unsorted.Get() == other; });
    AddCloseTargets(other, cluster);
  }
}

engine::Vector3 BaseCameraFollowCrowdPosition::GetClusterCenter() {
  if (targets.empty()) return {};
  SortClusters();
  return _clusters.empty() ? engine::Vector3{} : GetCenter(_clusters.front());
}

engine::Vector3 BaseCameraFollowCrowdPosition::GetExtreme(bool farthestAhead) {
  const engine::GameObject* best = nullptr;
  float bestZ = 0;
  for (const auto& entry : targets) {
    const engine::GameObject* object = entry.Get();
    if (object == nullptr) continue;
    const engine::Transform& transform = object->GetTransform();
    // Projects the world position onto the member's own forward axis: at z 10, a member facing +z
    // scores 10 and one facing -z scores -10.
    const float z = (engine::Quaternion::Inverse(transform.Rotation()) * transform.Position()).z;
    // The null test lets the first live member set the mark even when its value is negative.
    if (best == nullptr || (farthestAhead ? z > bestZ : z < bestZ)) {
      best = object;
      bestZ = z;
    }
  }
  return best != nullptr ? best->GetTransform().Position() : engine::Vector3{};
}

engine::Vector3 BaseCameraFollowCrowdPosition::GetFirst() { return GetExtreme(true); }

engine::Vector3 BaseCameraFollowCrowdPosition::GetLast() { return GetExtreme(false); }

}  // namespace vesk
