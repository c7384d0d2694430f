/*
 * Checks a group that keeps its nodes both in insertion order and by end point. The tests add,
 * look up and remove nodes and compare both views after each change, since a member must enter and
 * leave the two together.
 */
#include "lan/transport/ComGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lan {
namespace {

// Parse's result is dereferenced unchecked, so `ip` must be a numeric address.
std::shared_ptr<ComNode> Node(const std::string& ip, std::uint16_t port)
{
    return std::make_shared<ComNode>(*IPEndPoint::Parse(ip, port));
}

// Copies through the group's own iteration, so comparisons cover order as well as content.
std::vector<std::shared_ptr<ComNode>> Members(const ComGroup& group)
{
    std::vector<std::shared_ptr<ComNode>> members;
    for (const auto& node : group)
        members.push_back(node);
    return members;
}

TEST(ComGroupTest, KeepsMembersInOrderAndFindsThemByEqualEndPoints)
{
    ComGroup group("players");
    auto a = Node("192.0.2.1", 1000);
    auto b = Node("192.0.2.2", 1000);
    auto c = Node("::ffff:192.0.2.3", 1000);
    EXPECT_TRUE(group.Add(a));
    EXPECT_TRUE(group.Add(b));
    EXPECT_TRUE(group.Add(c));
    EXPECT_EQ(group.Name(), "players");
    EXPECT_EQ(group.Count(), 3);
    EXPECT_EQ(Members(group), (std::vector{a, b, c}));
    EXPECT_EQ(group.GetNode(1), b);
    EXPECT_EQ(group.GetNode(3), nullptr);
    EXPECT_EQ(group.GetNode(-1), nullptr);
    EXPECT_EQ(group.GetNodeByEndPoint(*IPEndPoint::Parse("192.0.2.2", 1000)), b);
    EXPECT_EQ(group.GetNodeByEndPoint(*IPEndPoint::Parse("192.0.2.3", 1000)), c);
    EXPECT_EQ(group.GetNodeByEndPoint(*IPEndPoint::Parse("192.0.2.2", 1001)), nullptr);

    EXPECT_TRUE(group.Remove(b));
    EXPECT_FALSE(group.Remove(b));
    EXPECT_FALSE(group.Contains(b));
    EXPECT_EQ(Members(group), (std::vector{a, c}));
    EXPECT_EQ(group.GetNodeByEndPoint(b->TcpEndPoint()), nullptr);
}

TEST(ComGroupTest, RefusesASecondMemberUnderTheSameEndPointAndStaysUnchanged)
{
    ComGroup group("g");
    auto a = Node("192.0.2.1", 1000);
    auto twin = Node("192.0.2.1", 1000);
    ASSERT_TRUE(group.Add(a));
    EXPECT_FALSE(group.Add(a));
    EXPECT_FALSE(group.Add(twin));
    EXPECT_FALSE(group.Add(nullptr));
    EXPECT_EQ(group.Count(), 1);
    // The refused twin must not have replaced or joined the entry in the end point index either.
    EXPECT_EQ(group.EndPointNodes().size(), 1u);
    EXPECT_TRUE(group.Contains(a));
    EXPECT_FALSE(group.Contains(twin)) << "nodes compare by identity";
}

} // namespace
} // namespace lan
