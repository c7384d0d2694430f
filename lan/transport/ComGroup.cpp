/*
 * Keeps the members twice, in a vector for order and in a map for lookup by end point; Add and
 * Remove update both.
 */
#include "lan/transport/ComGroup.h"

#include <algorithm>

namespace lan {

ComGroup::ComGroup(std::string name)
    : _name(std::move(name))
{
}

bool ComGroup::Add(std::shared_ptr<ComNode> node)
{
    if (!node)
        return false;
    // The key is a copy: a later SetTcpEndPoint on the node does not move its map entry.
    const IPEndPoint key = node->TcpEndPoint();
    if (_endPointNodeMap.contains(key))
        return false;
    _endPointNodeMap.emplace(key, node);
    _nodeList.push_back(std::move(node));
    return true;
}

bool ComGroup::Remove(const std::shared_ptr<ComNode>& node)
{
    const auto found = std::find(_nodeList.begin(), _nodeList.end(), node);
    if (found == _nodeList.end())
        return false;
    _nodeList.erase(found);
    const auto entry = _endPointNodeMap.find(node->TcpEndPoint());
    // The end point is read anew and may by now be another member's key, so the entry must hold
    // this very node.
    if (entry != _endPointNodeMap.end() && entry->second == node)
        _endPointNodeMap.erase(entry);
    return true;
}

bool ComGroup::Contains(const std::shared_ptr<ComNode>& node) const
{
    return std::find(_nodeList.begin(), _nodeList.end(), node) != _nodeList.end();
}

std::shared_ptr<ComNode> ComGroup::GetNode(int index) const
{
    // Tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= Count())
        return nullptr;
    return _nodeList[static_cast<std::size_t>(index)];
}

std::shared_ptr<ComNode> ComGroup::GetNodeByEndPoint(const IPEndPoint& endPoint) const
{
    const auto entry = _endPointNodeMap.find(endPoint);
    return entry == _endPointNodeMap.end() ? nullptr : entry->second;
}

} // namespace lan
