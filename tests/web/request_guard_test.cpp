// What the server refuses before it answers: another host, another site's page, a body too large,
// a change sent as anything but JSON.
#include <gtest/gtest.h>

#include "web/request_guard.h"

namespace {

TEST(RequestGuard, OwnHostsOfAnAddress) {
    // A loopback address also answers to localhost. On port 80 the forms without a port are listed
    // too, because browsers leave the default HTTP port out of the Host header, and an IPv6
    // address stands in brackets there.
    EXPECT_EQ(web::own_address("127.0.0.1", 8080).hosts, (std::vector<std::string>{"127.0.0.1:8080", "localhost:8080"}));
    EXPECT_EQ(web::own_address("::1", 80).hosts, (std::vector<std::string>{"[::1]:80", "[::1]", "localhost:80", "localhost"}));
    EXPECT_EQ(web::own_address("192.0.2.7", 81).hosts, (std::vector<std::string>{"192.0.2.7:81"}));
    EXPECT_TRUE(web::is_loopback_address("127.0.0.2"));
    EXPECT_TRUE(web::is_loopback_address("::1"));
    // The wildcard address listens on all interfaces, so it must not pass for loopback.
    EXPECT_FALSE(web::is_loopback_address("0.0.0.0"));
    EXPECT_FALSE(web::is_loopback_address("192.0.2.7"));
}

TEST(RequestGuard, Refusals) {
    const web::OwnAddress own = web::own_address("127.0.0.1", 8080);
    struct Case {
        web::RequestHead head;
        int status;  // 0: answered
    };
    const std::optional<std::string> none;
    // The head holds method, host, origin, content type and body length. Host names match without
    // regard to case, and a charset after the JSON type is accepted. A wrong or empty host gives
    // 421. A foreign origin gives 403, as does "null" or the same host under https. A POST of
    // another type gives 415, and a body of 65537 bytes, one above the limit passed below, gives
    // 413.
    const std::vector<Case> cases = {
        {{"GET", "127.0.0.1:8080", none, "", 0}, 0},
        {{"GET", "LOCALHOST:8080", none, "", 0}, 0},
        {{"POST", "127.0.0.1:8080", std::string("http://127.0.0.1:8080"), "application/json; charset=utf-8", 10}, 0},
        {{"DELETE", "localhost:8080", std::string("http://localhost:8080"), "", 0}, 0},
        {{"GET", "", none, "", 0}, 421},
        {{"GET", "evil.example:8080", none, "", 0}, 421},
        {{"GET", "127.0.0.1:8081", none, "", 0}, 421},
        {{"GET", "127.0.0.1:8080", std::string("http://evil.example"), "", 0}, 403},
        {{"GET", "127.0.0.1:8080", std::string("null"), "", 0}, 403},
        {{"GET", "127.0.0.1:8080", std::string("https://127.0.0.1:8080"), "", 0}, 403},
        {{"POST", "127.0.0.1:8080", none, "text/plain", 2}, 415},
        {{"POST", "127.0.0.1:8080", none, "application/x-www-form-urlencoded", 2}, 415},
        {{"POST", "127.0.0.1:8080", none, "application/json", 65537}, 413},
    };
    for (const Case& c : cases) {
        const auto refusal = web::request_refusal(c.head, own, 65536);
        // An absent refusal reads as 0, which matches the table's mark for an answered request.
        EXPECT_EQ(refusal ? refusal->status : 0, c.status) << c.head.method << " " << c.head.host;
        if (refusal) {
            EXPECT_FALSE(refusal->message.empty());
        }
    }
}

}  // namespace
