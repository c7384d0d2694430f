/*
 * Checks end points as plain values: equality, hashing, text form, parsing, and the step that
 * turns IPv4-mapped IPv6 addresses into IPv4 ones.
 */
#include "lan/transport/IPEndPoint.h"

#include <gtest/gtest.h>

#include <unordered_map>

namespace lan {
namespace {

IPEndPoint EndPoint(const std::string& ip, std::uint16_t port)
{
    return *IPEndPoint::Parse(ip, port);
}

TEST(IPEndPointTest, ComparesAndHashesByValueAndParsesOnlyNumericAddresses)
{
    const IPEndPoint a = EndPoint("127.0.0.1", 5000);
    const IPEndPoint same = EndPoint("127.0.0.1", 5000);
    EXPECT_EQ(a, same);
    EXPECT_NE(a, EndPoint("127.0.0.1", 5001));
    EXPECT_NE(a, EndPoint("127.0.0.2", 5000));
    // The mapped form is a different value, so it would also be a different map key until
    // Normalized is applied.
    EXPECT_NE(a, EndPoint("::ffff:127.0.0.1", 5000)) << "only ComNode normalises";
    std::unordered_map<IPEndPoint, int> map{{a, 1}};
    EXPECT_EQ(map.count(same), 1u);
    EXPECT_EQ(a.ToString(), "127.0.0.1:5000");
    // IPv6 text is bracketed so that the port's colon stands apart from those of the address.
    EXPECT_EQ(EndPoint("::1", 7).ToString(), "[::1]:7");
    EXPECT_FALSE(IPEndPoint::Parse("192.0.2.300", 1));
    // Host names are refused, not looked up.
    EXPECT_FALSE(IPEndPoint::Parse("localhost", 1));
    EXPECT_FALSE(IPEndPoint::Parse("", 1));
}

TEST(IPEndPointTest, NormalizedReplacesOnlyMappedAddresses)
{
    EXPECT_EQ(EndPoint("::ffff:10.1.2.3", 80).Normalized(), EndPoint("10.1.2.3", 80));
    EXPECT_EQ(EndPoint("::1", 80).Normalized(), EndPoint("::1", 80));
    EXPECT_EQ(EndPoint("10.1.2.3", 80).Normalized(), EndPoint("10.1.2.3", 80));
}

} // namespace
} // namespace lan
