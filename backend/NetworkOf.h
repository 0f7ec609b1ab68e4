#pragma once
#include <string>

namespace backend {

// The network an address is likely one of many in, as text: an IPv4 address's first three bytes ("127.0.10.0/24"),
// an IPv6 address's first half (an IPv4-mapped one's as IPv4's). Anything else stands for itself.
std::string networkOf(const std::string& address);

}  // namespace backend
