// The host field's notice: a port or blanks get one, names and addresses (IPv6 too) none.

#include "settings/HostNotice.h"

#include <gtest/gtest.h>

using namespace dbs;

TEST(HostNotice, PortOrBlankIsSaidAndAddressesAreNot) {
    const struct {
        const char* host;
        bool notice;
    } cases[] = {
        {"127.0.0.1:3307", true}, {"server:3306", true}, {"[::1]:3307", true},
        {"my server", true},      {" server", true},     {"server\t", true},
        {"server", false},        {"127.0.0.1", false},  {"::1", false},
        {"fe80::1", false},       {"", false},           {"db.firma.cz", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostNotice(c.host).has_value(), c.notice) << c.host;
    EXPECT_NE(HostNotice("server:3307")->find("port 3306"), std::string::npos);
}
