#include "lan/transport/ComHallixNode.h"

#include <cassert>

namespace lan {

ComHallixNode::ComHallixNode(std::shared_ptr<TCPConnection> connection)
    : ComNode((assert(connection), connection->EndPoint()))
    , _connection(std::move(connection))
{
}

std::shared_ptr<TCPConnection> ComHallixNode::Connection() const
{
    std::lock_guard lock(_connectionMutex);
    return _connection;
}

void ComHallixNode::SetConnection(std::shared_ptr<TCPConnection> connection)
{
    std::lock_guard lock(_connectionMutex);
    _connection = std::move(connection);
}

} // namespace lan
