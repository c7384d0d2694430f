/*
 * Adds a connection to ComNode, read and replaced under the base's lock.
 */
#include "lan/transport/ComHallixNode.h"

#include <cassert>

namespace lan {

// The base is built first, so the end point is read before the move empties the parameter.
ComHallixNode::ComHallixNode(std::shared_ptr<TCPConnection> connection)
    : ComNode((assert(connection), connection->EndPoint()))
    , _connection(std::move(connection))
{
}

std::shared_ptr<TCPConnection> ComHallixNode::Connection() const
{
    return Locked(_connection);
}

void ComHallixNode::SetConnection(std::shared_ptr<TCPConnection> connection)
{
    SetLocked(_connection, std::move(connection));
}

} // namespace lan
