#pragma once

// Base fixture of the socket tests: no captured context unless a test makes
// one, and none left behind.

#include "lan/transport/DispatchQueue.h"
#include "lan/transport/Global.h"
#include "lan/transport/TCPConnection.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

namespace lan::test {

class TransportFixture : public ::testing::Test {
protected:
    void SetUp() override { Global::SetSyncContext(nullptr); }
    // Connections outlive the test's handlers and logs unless closed here:
    // their handlers are dropped first so nothing reports into a finished test.
    void TearDown() override
    {
        std::vector<std::shared_ptr<TCPConnection>> connections;
        {
            std::lock_guard lock(_trackedMutex);
            connections.swap(_tracked);
        }
        for (auto& connection : connections) {
            connection->SetOnDisconnected(nullptr);
            connection->SetOnPoll(nullptr);
            connection->Disconnect();
        }
        Global::SetSyncContext(nullptr);
    }

    // Any thread.
    std::shared_ptr<TCPConnection> Track(std::shared_ptr<TCPConnection> connection)
    {
        if (connection) {
            std::lock_guard lock(_trackedMutex);
            _tracked.push_back(connection);
        }
        return connection;
    }

    // Makes a fresh queue the captured main-thread context.
    DispatchQueue& CaptureQueue()
    {
        _queue = std::make_shared<DispatchQueue>();
        Global::SetSyncContext(_queue);
        return *_queue;
    }

private:
    std::shared_ptr<DispatchQueue> _queue;
    std::mutex _trackedMutex;
    std::vector<std::shared_ptr<TCPConnection>> _tracked;
};

} // namespace lan::test
