/*
 * Tries the text as IPv4 first and IPv6 second, zeroes the host bytes and prints the result with
 * its prefix length.
 */
#include "backend/NetworkOf.h"

#include <arpa/inet.h>

#include <algorithm>

namespace backend {

std::string networkOf(const std::string& address) {
    unsigned char bytes[16] = {};
    char text[INET6_ADDRSTRLEN] = {};
    const auto v4 = [&](const unsigned char* first) {
        unsigned char net[4] = {first[0], first[1], first[2], 0};
        ::inet_ntop(AF_INET, net, text, sizeof text);
        return std::string(text) + "/24";
    };
    if (::inet_pton(AF_INET, address.c_str(), bytes) == 1) return v4(bytes);
    if (::inet_pton(AF_INET6, address.c_str(), bytes) != 1) return address;
    static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    // A mapped address carries its IPv4 bytes last, so both spellings of one host yield the same
    // /24 text.
    if (std::equal(bytes, bytes + 12, mapped)) return v4(bytes + 12);
    std::fill(bytes + 8, bytes + 16, 0);
    ::inet_ntop(AF_INET6, bytes, text, sizeof text);
    return std::string(text) + "/64";
}

}  // namespace backend
