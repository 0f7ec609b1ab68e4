#include "backend/PasswordHasher.h"

#include "mobile/core/HelperProcess.h"
#include "mobile/core/SocketIo.h"
#include "mobile/log/Logger.h"

#include <sodium.h>

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace backend {

namespace {
namespace FILE_LOCAL {

// The descriptor a helper serves on; set only in the helpers' environment.
constexpr const char* kHelperVariable = "MIRVODA_PASSWORD_HASHER_FD";
// A helper silent this long is taken for dead: one hash takes a fraction of a second.
constexpr int kAnswerSeconds = 60;
// Past this a request is no password: the helper ends rather than take the memory.
constexpr std::uint32_t kMaxSecretBytes = 64u << 20;

constexpr char kOpHash = 'H';
constexpr char kOpVerify = 'V';
constexpr char kAnswerDone = 0;  // hashed, or the secret matches
constexpr char kAnswerMismatch = 1;
constexpr char kAnswerFailed = 2;

// A request: op (1), opsLimit (8), memLimit (8), encoded length (4), secret length (4), then the encoded hash
// and the secret. An answer: status (1), length (4), then the encoded hash.
constexpr std::size_t kRequestHead = 25;
constexpr std::size_t kAnswerHead = 5;

std::string hashHere(std::string_view secret, HashCost cost) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, secret.data(), secret.size(), cost.opsLimit, cost.memLimit) != 0)
        throw std::runtime_error("not enough memory to hash a password");
    return out;
}

bool verifyHere(const std::string& encoded, std::string_view secret) {
    return crypto_pwhash_str_verify(encoded.c_str(), secret.data(), secret.size()) == 0;
}

// A helper's whole life: one request at a time until the other end closes.
[[noreturn]] void serve(int fd) {
    // Nothing else of the executable that started it is its business.
    if (fd > 3) ::close_range(3, static_cast<unsigned>(fd) - 1, 0);
    ::close_range(static_cast<unsigned>(fd) + 1, ~0u, 0);
    if (sodium_init() < 0) ::_exit(1);
    std::string encoded;
    std::string secret;
    std::string answer;
    for (;;) {
        unsigned char head[kRequestHead];
        if (!mobile::readAll(fd, head, sizeof head)) ::_exit(0);
        const char op = static_cast<char>(head[0]);
        const HashCost cost{mobile::fieldAt<std::uint64_t>(head + 1),
                            static_cast<std::size_t>(mobile::fieldAt<std::uint64_t>(head + 9))};
        const auto encodedBytes = mobile::fieldAt<std::uint32_t>(head + 17);
        const auto secretBytes = mobile::fieldAt<std::uint32_t>(head + 21);
        if (encodedBytes >= crypto_pwhash_STRBYTES || secretBytes > kMaxSecretBytes) ::_exit(2);
        encoded.assign(encodedBytes, '\0');
        secret.assign(secretBytes, '\0');
        if (!mobile::readAll(fd, encoded.data(), encoded.size()) || !mobile::readAll(fd, secret.data(), secret.size()))
            ::_exit(0);
        char status = kAnswerFailed;
        std::string made;
        if (op == kOpHash) {
            try {
                made = hashHere(secret, cost);
                status = kAnswerDone;
            } catch (const std::exception&) {
            }
        } else if (op == kOpVerify) {
            status = verifyHere(encoded, secret) ? kAnswerDone : kAnswerMismatch;
        } else {
            ::_exit(2);
        }
        sodium_memzero(secret.data(), secret.size());
        answer.clear();
        answer += status;
        mobile::appendField(answer, static_cast<std::uint32_t>(made.size()));
        answer += made;
        if (!mobile::sendAll(fd, answer.data(), answer.size())) ::_exit(0);
    }
}

// Before main: a process started as a helper serves, and never goes on to the executable's own work.
[[maybe_unused]] const bool servingAsHelper = [] {
    const char* fd = std::getenv(kHelperVariable);
    if (!fd || !*fd) return false;
    serve(std::atoi(fd));
}();

}  // namespace FILE_LOCAL
}  // namespace

struct PasswordHasher::Answer {
    char status = FILE_LOCAL::kAnswerFailed;
    std::string encoded;
};

PasswordHasher& PasswordHasher::shared() {
    // Never destroyed: a back end may still hash while the process exits; its helpers end when it does.
    static PasswordHasher* hasher = new PasswordHasher;
    return *hasher;
}

PasswordHasher::~PasswordHasher() {
    for (const Helper& h : idle_) {
        ::close(h.fd);  // the helper ends once it reads the end of its requests
        ::waitpid(h.pid, nullptr, 0);
    }
}

std::string PasswordHasher::hash(std::string_view secret, HashCost cost) {
    Answer answer;
    if (!ask(FILE_LOCAL::kOpHash, {}, secret, cost, answer)) return FILE_LOCAL::hashHere(secret, cost);
    if (answer.status != FILE_LOCAL::kAnswerDone) throw std::runtime_error("not enough memory to hash a password");
    return answer.encoded;
}

bool PasswordHasher::verify(std::string_view encoded, std::string_view secret) {
    // No encoded hash is this long; nor may one carry a NUL, where the check would stop reading it.
    if (encoded.size() >= crypto_pwhash_STRBYTES || encoded.find('\0') != std::string_view::npos) return false;
    Answer answer;
    if (!ask(FILE_LOCAL::kOpVerify, encoded, secret, {}, answer)) return FILE_LOCAL::verifyHere(std::string(encoded), secret);
    return answer.status == FILE_LOCAL::kAnswerDone;
}

void PasswordHasher::keepReady(int count) {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (static_cast<int>(idle_.size()) >= count) return;
        }
        Helper helper;
        if (!start(helper)) return;
        giveBack(helper);
    }
}

int PasswordHasher::helpersStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

std::vector<pid_t> PasswordHasher::idleHelpers() const {
    std::lock_guard lock(mutex_);
    std::vector<pid_t> out;
    for (const Helper& h : idle_) out.push_back(h.pid);
    return out;
}

bool PasswordHasher::ask(char op, std::string_view encoded, std::string_view secret, HashCost cost, Answer& answer) {
    if (secret.size() > FILE_LOCAL::kMaxSecretBytes) return false;
    Helper helper;
    if (!take(helper)) return false;
    std::string request;
    request.reserve(FILE_LOCAL::kRequestHead + encoded.size() + secret.size());
    request += op;
    mobile::appendField(request, static_cast<std::uint64_t>(cost.opsLimit));
    mobile::appendField(request, static_cast<std::uint64_t>(cost.memLimit));
    mobile::appendField(request, static_cast<std::uint32_t>(encoded.size()));
    mobile::appendField(request, static_cast<std::uint32_t>(secret.size()));
    request += encoded;
    request += secret;
    bool answered = mobile::sendAll(helper.fd, request.data(), request.size());
    sodium_memzero(request.data(), request.size());
    unsigned char head[FILE_LOCAL::kAnswerHead];
    answered = answered && mobile::readAll(helper.fd, head, sizeof head);
    if (answered) {
        answer.status = static_cast<char>(head[0]);
        const auto bytes = mobile::fieldAt<std::uint32_t>(head + 1);
        answered = bytes < crypto_pwhash_STRBYTES;
        if (answered) {
            answer.encoded.assign(bytes, '\0');
            answered = mobile::readAll(helper.fd, answer.encoded.data(), bytes);
        }
    }
    if (!answered) {
        MLOG_WARN("a password-hashing helper stopped answering: the hash is worked out in this process");
        end(helper);
        return false;
    }
    giveBack(helper);
    return true;
}

bool PasswordHasher::take(Helper& helper) {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            helper = idle_.back();
            idle_.pop_back();
            return true;
        }
    }
    return start(helper);
}

void PasswordHasher::giveBack(const Helper& helper) {
    std::lock_guard lock(mutex_);
    idle_.push_back(helper);
}

bool PasswordHasher::start(Helper& helper) {
    // The helper serves on a fixed descriptor, named in its environment.
    constexpr int kTarget = 3;
    std::vector<std::string> env;
    const std::string prefix = std::string(FILE_LOCAL::kHelperVariable) + "=";
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, prefix.c_str(), prefix.size()) != 0) env.emplace_back(*e);
    env.push_back(prefix + std::to_string(kTarget));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    mobile::HelperProcess started;
    if (const int rc = mobile::startHelper("/proc/self/exe", "password-hasher", {kTarget}, envp.data(), started); rc != 0) {
        MLOG_WARN("no password-hashing helper could be started (%@): hashes are worked out in this process", std::strerror(rc));
        return false;
    }
    timeval wait{FILE_LOCAL::kAnswerSeconds, 0};
    ::setsockopt(started.fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ::setsockopt(started.fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    helper = {started.pid, started.fd};
    std::lock_guard lock(mutex_);
    ++started_;
    return true;
}

void PasswordHasher::end(const Helper& helper) { mobile::endHelper({helper.pid, helper.fd}); }

}  // namespace backend
