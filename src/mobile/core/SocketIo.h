#pragma once
// Whole writes and reads on a stream socket; false when the other end went away or a timeout set on the socket ran
// out. A peer that went away never raises SIGPIPE here.
// With them, the fixed-size fields of a helper's requests and answers, in this machine's byte order: both ends
// are programs of the same build.
#include <cstddef>
#include <cstring>
#include <string>

namespace mobile {

bool sendAll(int fd, const void* data, std::size_t size);
bool readAll(int fd, void* into, std::size_t size);

template <class T>
void appendField(std::string& out, T value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

template <class T>
T fieldAt(const unsigned char* in) {
    T value;
    std::memcpy(&value, in, sizeof value);
    return value;
}

}  // namespace mobile
