#pragma once
// A set of edges that enumerates in insertion order, so a cut's line mesh
// is deterministic: an edge already present (same ends either way) is not
// added again.

#include <unordered_set>
#include <vector>

#include "carving/Edge.h"

namespace vesk {

class EdgeSet {
 public:
  // True when the edge was new.
  bool Add(const Edge& edge) {
    if (!_index.insert(edge).second) return false;
    _ordered.push_back(edge);
    return true;
  }
  void Clear() {
    _index.clear();
    _ordered.clear();
  }
  std::size_t Count() const { return _ordered.size(); }
  bool Contains(const Edge& edge) const { return _index.count(edge) != 0; }
  std::vector<Edge>::const_iterator begin() const { return _ordered.begin(); }
  std::vector<Edge>::const_iterator end() const { return _ordered.end(); }

 private:
  std::unordered_set<Edge, EdgeHash> _index;
  std::vector<Edge> _ordered;
};

}  // namespace vesk
