#pragma once

#include "lan/transport/ComNode.h"
#include "lan/transport/TCPConnection.h"

#include <memory>

namespace lan {

// The node of a TCP peer: a ComNode for the connection's remote end point
// that also holds the connection.
class ComHallixNode : public ComNode {
public:
    // `connection` must not be null.
    explicit ComHallixNode(std::shared_ptr<TCPConnection> connection);

    std::shared_ptr<TCPConnection> Connection() const;
    void SetConnection(std::shared_ptr<TCPConnection> connection);

private:
    std::shared_ptr<TCPConnection> _connection; // behind the node's lock
};

} // namespace lan
