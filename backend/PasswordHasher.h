#pragma once
// Password hashes worked out in helper processes started from this same executable. A memory-hard hash maps
// and fills its memory with the process's address space held for reading meanwhile, so every other thread
// that changes a mapping (a heap that grows, a store's file mapped anew, a new thread's stack) waits behind
// it, whatever lock that thread holds; in a helper it holds only the helper's. A hash that no helper can work
// out (none could be started, or one died) is worked out in this process: slower for the others, never wrong.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace backend {

struct HashCost {
    unsigned long long opsLimit = 0;
    std::size_t memLimit = 0;
};

class PasswordHasher {
public:
    // The one every back end of this process uses; its helpers end with the process.
    static PasswordHasher& shared();

    PasswordHasher() = default;
    // Ends the idle helpers and waits for them.
    ~PasswordHasher();
    PasswordHasher(const PasswordHasher&) = delete;
    PasswordHasher& operator=(const PasswordHasher&) = delete;

    // The secret's encoded hash (algorithm, cost and salt inside); throws std::runtime_error when none can be made.
    std::string hash(std::string_view secret, HashCost cost);
    // Whether the secret matches the encoded hash; false for a malformed one.
    bool verify(std::string_view encoded, std::string_view secret);

    // Starts helpers until `count` wait idle: a helper takes a good part of a hash's time to start, which the first
    // sign-ins after the server starts would otherwise wait for.
    void keepReady(int count);

    // Helpers started so far, and their process ids while idle (tests).
    int helpersStarted() const;
    std::vector<pid_t> idleHelpers() const;

private:
    struct Helper {
        pid_t pid = -1;
        int fd = -1;
    };
    struct Answer;

    // A request worked out by a helper; false when no helper could answer it.
    bool ask(char op, std::string_view encoded, std::string_view secret, HashCost cost, Answer& answer);
    bool take(Helper& helper);
    void giveBack(const Helper& helper);
    bool start(Helper& helper);
    static void end(const Helper& helper);

    mutable std::mutex mutex_;
    std::vector<Helper> idle_;
    int started_ = 0;
};

}  // namespace backend
