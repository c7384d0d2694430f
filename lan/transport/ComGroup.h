#pragma once

#include "lan/transport/ComNode.h"
#include "lan/transport/IPEndPoint.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace lan {

// A named set of nodes that the server session broadcasts to; the
// application fills it. Members keep the order they were added in and are
// also found by their TcpEndPoint (compared by value). Not thread-safe: used
// from the main thread.
class ComGroup {
public:
    using NodeList = std::vector<std::shared_ptr<ComNode>>;
    using EndPointNodeMap = std::unordered_map<IPEndPoint, std::shared_ptr<ComNode>>;

    explicit ComGroup(std::string name);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Refused (false, group unchanged) for a null node or one whose
    // TcpEndPoint is already a member's.
    bool Add(std::shared_ptr<ComNode> node);
    // False when the node is not a member.
    bool Remove(const std::shared_ptr<ComNode>& node);
    bool Contains(const std::shared_ptr<ComNode>& node) const;

    // The member at `index`, or null outside 0 to Count() - 1.
    std::shared_ptr<ComNode> GetNode(int index) const;
    // The member registered under an end point equal to `endPoint`, or null.
    std::shared_ptr<ComNode> GetNodeByEndPoint(const IPEndPoint& endPoint) const;
    int Count() const { return static_cast<int>(_nodeList.size()); }

    const NodeList& Nodes() const { return _nodeList; }
    const EndPointNodeMap& EndPointNodes() const { return _endPointNodeMap; }

    // Members in the order they were added.
    NodeList::const_iterator begin() const { return _nodeList.begin(); }
    NodeList::const_iterator end() const { return _nodeList.end(); }

private:
    std::string _name;
    NodeList _nodeList;
    EndPointNodeMap _endPointNodeMap;
};

} // namespace lan
