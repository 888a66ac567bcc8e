/*
 * Decides from a request's head whether it is refused, and with which HTTP status. own_address
 * builds the host texts that count as the server's own, in lower case and with the port;
 * request_refusal compares the Host and any Origin against them, then checks the body's length
 * and, for methods other than GET and HEAD, the content type. The first check that fails gives the
 * answer.
 */
#include "web/request_guard.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>

namespace web {

namespace {

std::string lower_case(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool is_own_host(const std::string& host, const OwnAddress& own) {
    const std::string lower = lower_case(host);
    return std::find(own.hosts.begin(), own.hosts.end(), lower) != own.hosts.end();
}

bool changes_something(const std::string& method) { return method != "GET" && method != "HEAD"; }

}  // namespace

bool is_loopback_address(const std::string& address) {
    in_addr v4{};
    // Any IPv4 address whose first byte is 127 counts, hence the change to host byte order before
    // the shift.
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return address == "localhost";
}

OwnAddress own_address(const std::string& listen_address, int port) {
    OwnAddress own;
    const std::string suffix = ":" + std::to_string(port);
    std::vector<std::string> names;
    in6_addr v6{};
    // An IPv6 address stands in brackets in Host, which keeps its colons apart from the port's.
    names.push_back(inet_pton(AF_INET6, listen_address.c_str(), &v6) == 1 ? "[" + listen_address + "]"
                                                                          : listen_address);
    if (is_loopback_address(listen_address)) names.push_back("localhost");
    for (const std::string& name : names) {
        own.hosts.push_back(lower_case(name) + suffix);
        // Clients leave out the default port 80 in Host, so the bare name has to match too.
        if (port == 80) own.hosts.push_back(lower_case(name));
    }
    return own;
}

std::optional<RequestRefusal> request_refusal(const RequestHead& head, const OwnAddress& own, std::size_t max_body) {
    if (!is_own_host(head.host, own))
        return RequestRefusal{421, "This server answers requests for its own address only (" +
                                       (own.hosts.empty() ? std::string() : own.hosts.front()) + ")."};
    // An Origin of "null" or one with https lacks the prefix and is refused; a request without an
    // Origin passes.
    if (head.origin) {
        const std::string origin = lower_case(*head.origin);
        const std::string prefix = "http://";
        if (origin.rfind(prefix, 0) != 0 || !is_own_host(origin.substr(prefix.size()), own))
            return RequestRefusal{403, "Requests from other sites' pages are refused."};
    }
    if (head.body_length > max_body)
        return RequestRefusal{413, "A request may hold at most " + std::to_string(max_body) + " bytes."};
    if (changes_something(head.method)) {
        // Parameters are cut off: "application/json; charset=utf-8" compares as
        // "application/json".
        const std::string type = lower_case(head.content_type.substr(0, head.content_type.find(';')));
        if (head.method != "DELETE" && type != "application/json")
            return RequestRefusal{415, "Requests that change something send JSON."};
    }
    return std::nullopt;
}

}  // namespace web
