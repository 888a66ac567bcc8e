#pragma once
// What the server answers at all. It serves only its own page: a request whose Host is not the
// address the server listens on (a name that merely leads there, as a rebound DNS name does)
// or whose Origin is another site's is refused, so that a page from elsewhere open in the same
// browser cannot drive it. A request that changes something must say it sends JSON, which a
// plain form of another site cannot; a body is bounded in size.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace web {

struct OwnAddress {
    std::vector<std::string> hosts;  // Host values that name the server: "127.0.0.1:8080", ...
};

// The Host values of a server listening on the address and port: the address itself (in
// brackets for IPv6), and "localhost" for a loopback address; without the port too for port 80.
OwnAddress own_address(const std::string& listen_address, int port);
bool is_loopback_address(const std::string& address);

struct RequestRefusal {
    int status;
    std::string message;
};

struct RequestHead {
    std::string method;
    std::string host;          // the Host header, "" when missing
    std::optional<std::string> origin;
    std::string content_type;  // "" when missing
    std::size_t body_length = 0;
};

// Nothing when the request may be answered.
std::optional<RequestRefusal> request_refusal(const RequestHead& head, const OwnAddress& own, std::size_t max_body);

}  // namespace web
