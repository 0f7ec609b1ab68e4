/*
 * Repeats send and recv until the full size has passed, since a stream socket may take or deliver
 * fewer bytes per call.
 */
#include "mobile/core/SocketIo.h"

#include <sys/socket.h>
#include <cerrno>

namespace mobile {

bool sendAll(int fd, const void* data, std::size_t size) {
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::send(fd, at, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(int fd, void* into, std::size_t size) {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = ::recv(fd, at, size, 0);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the peer closed its end; the bytes read before that stay in the buffer.
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace mobile
