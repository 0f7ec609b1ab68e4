#pragma once
// Whole writes and reads on a stream socket; false when the other end went away or a timeout set on the socket ran
// out. A peer that went away never raises SIGPIPE here.
#include <cstddef>

namespace mobile {

bool sendAll(int fd, const void* data, std::size_t size);
bool readAll(int fd, void* into, std::size_t size);

}  // namespace mobile
