#pragma once
// A helper program that talks with this process over one stream socket: work that must not run in this address
// space (a memory-hard hash maps and fills its memory with the address space held, which every other thread that
// maps, unmaps or grows its heap waits behind) runs in the helper's instead.
#include "mobile/core/SocketIo.h"

#include <initializer_list>
#include <string>

#include <sys/types.h>

namespace mobile {

struct HelperProcess {
    pid_t pid = -1;
    int fd = -1;  // this process's end; closed to every program it starts
};

// Starts `program`, named `name` in its arguments (it is given no other), with its end of a new socket pair on each of
// `descriptors`, the standard input and output that are not among them on /dev/null, the standard error shared, no signal blocked
// and `environment` ("NAME=value" strings, null-terminated). 0, or the error number of the socket or of the start (ENOENT for a
// missing program).
int startHelper(const std::string& program, std::string name, std::initializer_list<int> descriptors, char* const* environment,
                HelperProcess& helper);
// Kills the helper and waits for it.
void endHelper(const HelperProcess& helper);

}  // namespace mobile
